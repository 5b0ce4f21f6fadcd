// Character styles that mean italic or bold. The converter brings in italic
// and bold only where a run sets them itself; a run that takes them from its
// style ("Emphasis", what word processors write for HTML's `em`) would come
// in plain. Their definitions are read from the styles part's XML text, with
// the styles they are based on.

export interface RunStyleMarks {
  italic: boolean;
  bold: boolean;
}

interface CharacterStyle extends RunStyleMarks {
  name: string;
  basedOn: string | undefined;
}

// Known by name even when the file's styles part does not define them.
const MARKS_BY_NAME = new Map<string, RunStyleMarks>([
  ['emphasis', { italic: true, bold: false }],
  ['strong', { italic: false, bold: true }],
]);

// As in the document scan, a tag's text stops at the next "<", so every
// pattern stays linear in the part's length.
const STYLE = /<w:style(?=[\s>])[^<>]*>([\s\S]*?)<\/w:style>/g;
const RUN_PROPERTIES = /<w:rPr>([\s\S]*?)<\/w:rPr>/;

function attribute(tag: string, name: string): string | undefined {
  return new RegExp(`\\b${name}="([^"]*)"`).exec(tag)?.[1];
}

function childValue(xml: string, element: string): string | undefined {
  const tag = new RegExp(`<w:${element}(?=[\\s/>])[^<>]*>`).exec(xml)?.[0];
  return tag === undefined ? undefined : attribute(tag, 'w:val');
}

/** A toggle set on: present, and not switched off by its value. */
function isOn(properties: string, element: string): boolean {
  const tag = new RegExp(`<w:${element}(?=[\\s/>])[^<>]*>`).exec(properties)?.[0];
  if (tag === undefined) return false;
  const value = attribute(tag, 'w:val');
  return value === undefined || !['0', 'false', 'off'].includes(value);
}

function stylesOfType(stylesXml: string, type: 'character' | 'paragraph'): Map<string, CharacterStyle> {
  const styles = new Map<string, CharacterStyle>();
  for (const match of stylesXml.matchAll(STYLE)) {
    const open = /^<w:style[^<>]*>/.exec(match[0])?.[0] ?? '';
    const id = attribute(open, 'w:styleId');
    if (attribute(open, 'w:type') !== type || id === undefined || styles.has(id)) continue;
    const body = match[1] ?? '';
    const properties = RUN_PROPERTIES.exec(body)?.[1] ?? '';
    styles.set(id, {
      name: childValue(body, 'name') ?? id,
      basedOn: childValue(body, 'basedOn'),
      italic: isOn(properties, 'i'),
      bold: isOn(properties, 'b'),
    });
  }
  return styles;
}

/**
 * The marks each character style brings, by style id, for the styles that
 * bring any: italic or bold set in the style or in a style it is based on,
 * or a name that says so.
 */
export function runStyleMarks(stylesXml: string): Map<string, RunStyleMarks> {
  return marksOf(stylesOfType(stylesXml, 'character'), MARKS_BY_NAME);
}

/**
 * The paragraph styles whose definition (or a base's) sets italic or bold,
 * by style id, with their names. The converter brings in neither for a
 * paragraph's runs, so the import names them.
 */
export function paragraphStyleMarks(stylesXml: string): Map<string, RunStyleMarks & { name: string }> {
  const styles = stylesOfType(stylesXml, 'paragraph');
  const marks = marksOf(styles, new Map());
  return new Map([...marks].map(([id, found]) => [id, { ...found, name: styles.get(id)?.name ?? id }]));
}

function marksOf(styles: Map<string, CharacterStyle>, byName: Map<string, RunStyleMarks>): Map<string, RunStyleMarks> {
  const marks = new Map<string, RunStyleMarks>();
  for (const [id, style] of styles) {
    const found = { ...(byName.get(style.name.trim().toLowerCase()) ?? { italic: false, bold: false }) };
    // A chain of bases, each seen once, so a loop in a crafted file ends.
    const seen = new Set<string>();
    for (let at: CharacterStyle | undefined = style, atId = id; at && !seen.has(atId); atId = at.basedOn ?? '', at = styles.get(atId)) {
      seen.add(atId);
      found.italic ||= at.italic;
      found.bold ||= at.bold;
    }
    if (found.italic || found.bold) marks.set(id, found);
  }
  return marks;
}

/** Marks for a run's style, by its id or, for a style the file does not define, by its name. */
export function marksOfRunStyle(marks: Map<string, RunStyleMarks>, styleId: string | null | undefined, styleName: string | null | undefined): RunStyleMarks | undefined {
  if (styleId !== null && styleId !== undefined) {
    const defined = marks.get(styleId);
    if (defined) return defined;
  }
  return MARKS_BY_NAME.get((styleName ?? styleId ?? '').trim().toLowerCase());
}
