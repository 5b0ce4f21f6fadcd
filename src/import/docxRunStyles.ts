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

const NONE: RunStyleMarks = { italic: false, bold: false };

// Known by name even when the file's styles part does not define them.
const MARKS_BY_NAME = new Map<string, RunStyleMarks>([
  ['emphasis', { italic: true, bold: false }],
  ['strong', { italic: false, bold: true }],
]);

// As in the document scan, a tag's text stops at the next "<", so every
// pattern stays linear in the part's length.
const STYLE_START = /<w:style(?=[\s>])[^<>]*>/g;
const STYLE_END = '</w:style>';
const RUN_PROPERTIES_START = '<w:rPr>';
const RUN_PROPERTIES_END = '</w:rPr>';

/**
 * Each style element's start tag and content, up to the nearest end tag, in
 * one pass. A start tag with no end tag after it has none after any later
 * start tag either, so the reading stops there: looking on from every such
 * start tag to the end of the part would take the square of its length.
 */
function* styleElements(stylesXml: string): Generator<{ start: string; body: string }> {
  const starts = new RegExp(STYLE_START);
  for (let match = starts.exec(stylesXml); match; match = starts.exec(stylesXml)) {
    const from = match.index + match[0].length;
    const end = stylesXml.indexOf(STYLE_END, from);
    if (end < 0) return;
    yield { start: match[0], body: stylesXml.slice(from, end) };
    starts.lastIndex = end + STYLE_END.length;
  }
}

/** The first run properties that close, read as the style elements are. */
function runProperties(body: string): string {
  const start = body.indexOf(RUN_PROPERTIES_START);
  if (start < 0) return '';
  const from = start + RUN_PROPERTIES_START.length;
  const end = body.indexOf(RUN_PROPERTIES_END, from);
  return end < 0 ? '' : body.slice(from, end);
}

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
  for (const { start, body } of styleElements(stylesXml)) {
    const id = attribute(start, 'w:styleId');
    if (attribute(start, 'w:type') !== type || id === undefined || styles.has(id)) continue;
    const properties = runProperties(body);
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
  const inherited = inheritedMarks(styles);
  const marks = new Map<string, RunStyleMarks>();
  for (const [id, style] of styles) {
    const found = withStyle(byName.get(style.name.trim().toLowerCase()) ?? NONE, inherited.get(id));
    if (found.italic || found.bold) marks.set(id, found);
  }
  return marks;
}

/**
 * Italic and bold each style sets itself or takes from the styles it is
 * based on, worked out once per style: a walk up the bases stops at the
 * first style already known, so a chain of any length costs its length, and
 * every style of a loop (a crafted file) takes what the whole loop sets.
 */
function inheritedMarks(styles: Map<string, CharacterStyle>): Map<string, RunStyleMarks> {
  const known = new Map<string, RunStyleMarks>();
  for (const id of styles.keys()) {
    // Up the bases to a style already worked out, the top of the chain, or
    // back round to a style of this walk.
    const walk: string[] = [];
    const place = new Map<string, number>();
    let at: string | undefined = id;
    while (at !== undefined && styles.has(at) && !known.has(at) && !place.has(at)) {
      place.set(at, walk.length);
      walk.push(at);
      at = styles.get(at)?.basedOn;
    }
    let below = (at === undefined ? undefined : known.get(at)) ?? NONE;
    const loopFrom = at === undefined ? undefined : place.get(at);
    const loop = loopFrom === undefined ? [] : walk.splice(loopFrom);
    if (loop.length > 0) {
      below = loop.reduce((sum, member) => withStyle(sum, styles.get(member)), NONE);
      for (const member of loop) known.set(member, below);
    }
    for (const member of walk.reverse()) {
      below = withStyle(below, styles.get(member));
      known.set(member, below);
    }
  }
  return known;
}

function withStyle(marks: RunStyleMarks, style: RunStyleMarks | undefined): RunStyleMarks {
  return { italic: marks.italic || style?.italic === true, bold: marks.bold || style?.bold === true };
}

/** Marks for a run's style, by its id or, for a style the file does not define, by its name. */
export function marksOfRunStyle(marks: Map<string, RunStyleMarks>, styleId: string | null | undefined, styleName: string | null | undefined): RunStyleMarks | undefined {
  if (styleId !== null && styleId !== undefined) {
    const defined = marks.get(styleId);
    if (defined) return defined;
  }
  return MARKS_BY_NAME.get((styleName ?? styleId ?? '').trim().toLowerCase());
}
