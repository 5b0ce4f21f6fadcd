// Small Word files made in tests: a document body in WordprocessingML, with
// the styles and notes parts a case needs.

import JSZip from 'jszip';

const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';
const R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const REL = 'http://schemas.openxmlformats.org/package/2006/relationships';
const TYPE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

export interface DocxParts {
  /** Paragraph styles by id, as their name or their name and the `w:rPr` XML they set: `{ Heading1: 'heading 1' }`. */
  styles?: Record<string, string | [string, string]>;
  /** Character styles by id, as their name and the `w:rPr` XML they set: `{ Emphasis: ['Emphasis', '<w:i/>'] }`. */
  characterStyles?: Record<string, [string, string]>;
  /** The styles part as written (see `stylesPart`), in place of one made from `styles` and `characterStyles`. */
  stylesXml?: string;
  /** Footnote bodies by id, as paragraph XML. */
  footnotes?: Record<string, string>;
  /** List formats: `{ '1': ['bullet', 'decimal'] }`, level 0 first. */
  numbering?: Record<string, string[]>;
  /** Further relationships of the document part and the files they name. */
  rels?: string[];
  files?: Record<string, string | Uint8Array>;
}

/** A picture placed inline, drawn from the relationship `rId`. */
export function picture(rId: string): string {
  return (
    '<w:r><w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"><wp:docPr id="1" name="Picture"/>' +
    '<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">' +
    `<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill><a:blip r:embed="${rId}"/></pic:blipFill></pic:pic>` +
    '</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>'
  );
}

export const IMAGE_TYPE = `${TYPE}/image`;

/** A paragraph of runs; `style` is a style id, `props` extra `w:pPr` XML. */
export function para(text: string | string[], options: { style?: string; props?: string; bold?: boolean } = {}): string {
  const runs = (Array.isArray(text) ? text : [text])
    .map((t) => `<w:r>${options.bold === true ? '<w:rPr><w:b/></w:rPr>' : ''}<w:t xml:space="preserve">${t}</w:t></w:r>`)
    .join('');
  const style = options.style !== undefined ? `<w:pStyle w:val="${options.style}"/>` : '';
  return `<w:p><w:pPr>${style}${options.props ?? ''}</w:pPr>${runs}</w:p>`;
}

/** One style definition; `basedOn` names the style it is based on, `props` the `w:rPr` XML it sets. */
export function styleXml(type: 'paragraph' | 'character', id: string, name: string, options: { basedOn?: string; props?: string } = {}): string {
  const basedOn = options.basedOn === undefined ? '' : `<w:basedOn w:val="${options.basedOn}"/>`;
  const props = options.props === undefined ? '' : `<w:rPr>${options.props}</w:rPr>`;
  return `<w:style w:type="${type}" w:styleId="${id}"><w:name w:val="${name}"/>${basedOn}${props}</w:style>`;
}

/** A styles part holding `content` (style definitions, or anything a case needs) as it stands. */
export function stylesPart(content: string): string {
  return `<?xml version="1.0" encoding="UTF-8"?><w:styles xmlns:w="${W}">${content}</w:styles>`;
}

function stylesXml(styles: Record<string, string | [string, string]>, characterStyles: Record<string, [string, string]>): string {
  const paragraphs = Object.entries(styles).map(([id, style]) => {
    const [name, props] = typeof style === 'string' ? [style, ''] : style;
    return styleXml('paragraph', id, name, props === '' ? {} : { props });
  });
  const characters = Object.entries(characterStyles).map(([id, [name, props]]) => styleXml('character', id, name, { props }));
  return stylesPart([...paragraphs, ...characters].join(''));
}

/**
 * Styles `${prefix}0` to `${prefix}${count - 1}`, each based on the one
 * before; with `loop`, the first is based on the last. `props` gives the
 * `w:rPr` XML a style sets by its number.
 */
export function styleChain(type: 'paragraph' | 'character', prefix: string, count: number, props: Record<number, string>, loop = false): string {
  return Array.from({ length: count }, (_, i) => {
    const before = i > 0 ? i - 1 : loop ? count - 1 : undefined;
    return styleXml(type, `${prefix}${String(i)}`, `${prefix} ${String(i)}`, {
      ...(before === undefined ? {} : { basedOn: `${prefix}${String(before)}` }),
      ...(props[i] === undefined ? {} : { props: props[i] }),
    });
  }).join('');
}

/** A run of `text` in the character style `styleId`. */
export function styledRun(text: string, styleId: string): string {
  return `<w:r><w:rPr><w:rStyle w:val="${styleId}"/></w:rPr><w:t xml:space="preserve">${text}</w:t></w:r>`;
}

function numberingXml(lists: Record<string, string[]>): string {
  const entries = Object.entries(lists).map(([id, levels]) => {
    const lvls = levels.map((format, i) => `<w:lvl w:ilvl="${String(i)}"><w:numFmt w:val="${format}"/></w:lvl>`).join('');
    return `<w:abstractNum w:abstractNumId="${id}">${lvls}</w:abstractNum>`;
  });
  const nums = Object.keys(lists).map((id) => `<w:num w:numId="${id}"><w:abstractNumId w:val="${id}"/></w:num>`);
  return `<?xml version="1.0" encoding="UTF-8"?><w:numbering xmlns:w="${W}">${entries.join('')}${nums.join('')}</w:numbering>`;
}

/** A list item of list `numId` at `level`. */
export function listItem(text: string, numId: string, level: number): string {
  return para(text, { props: `<w:numPr><w:ilvl w:val="${String(level)}"/><w:numId w:val="${numId}"/></w:numPr>` });
}

function footnotesXml(notes: Record<string, string>): string {
  const entries = Object.entries(notes).map(([id, body]) => `<w:footnote w:id="${id}">${body}</w:footnote>`).join('');
  return `<?xml version="1.0" encoding="UTF-8"?><w:footnotes xmlns:w="${W}">${entries}</w:footnotes>`;
}

export async function makeDocx(body: string, parts: DocxParts = {}): Promise<Uint8Array> {
  const zip = new JSZip();
  zip.file(
    '[Content_Types].xml',
    '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">' +
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
      '<Default Extension="xml" ContentType="application/xml"/>' +
      '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
  );
  zip.file('_rels/.rels', `<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="${REL}"><Relationship Id="rId1" Type="${TYPE}/officeDocument" Target="word/document.xml"/></Relationships>`);
  const rels: string[] = [...(parts.rels ?? [])];
  for (const [name, data] of Object.entries(parts.files ?? {})) zip.file(name, data);
  if (parts.stylesXml !== undefined || parts.styles || parts.characterStyles) {
    zip.file('word/styles.xml', parts.stylesXml ?? stylesXml(parts.styles ?? {}, parts.characterStyles ?? {}));
    rels.push(`<Relationship Id="rIdS" Type="${TYPE}/styles" Target="styles.xml"/>`);
  }
  if (parts.numbering) {
    zip.file('word/numbering.xml', numberingXml(parts.numbering));
    rels.push(`<Relationship Id="rIdN" Type="${TYPE}/numbering" Target="numbering.xml"/>`);
  }
  if (parts.footnotes) {
    zip.file('word/footnotes.xml', footnotesXml(parts.footnotes));
    rels.push(`<Relationship Id="rIdF" Type="${TYPE}/footnotes" Target="footnotes.xml"/>`);
  }
  zip.file('word/_rels/document.xml.rels', `<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="${REL}">${rels.join('')}</Relationships>`);
  zip.file(
    'word/document.xml',
    `<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="${W}" xmlns:r="${R}" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:v="urn:schemas-microsoft-com:vml" xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><w:body>${body}</w:body></w:document>`,
  );
  return zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
}
