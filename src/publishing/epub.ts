// The EPUB 3 file: the book's HTML sections, the stylesheet, the web fonts,
// the cover and the pictures, with the package document and the navigation.
//
// Reading systems and checkers are strict where browsers are lenient: every
// text and attribute is escaped, no title is ever empty, every picture
// referenced is packed in a type every reader must support, and the
// navigation document sits in the spine (outside the reading order) so the
// landmarks point at spine items.

import { documentText, type Block, type BookDocument } from './bookDocument';
import { textSubsets } from '../data/design/bookFonts';
import { escapeHtml, renderBookSections, type BookSection } from './bookHtml';
import { bookStylesheet, fontFaceRules, fontFilesOfLook } from './bookStylesheet';
import { titlePageFit } from './displayTitleFit';
import type { Look } from '../data/design/look';
import { createZipArchive } from './zipArchive';

export interface EpubPicture {
  data: Uint8Array;
  mime: string;
}
export interface EpubCover extends EpubPicture {
  name: string;
}

/** The picture types every EPUB 3 reader must show; others need re-encoding first. */
export const EPUB_CORE_IMAGE_TYPES: Readonly<Record<string, string>> = {
  'image/jpeg': 'jpg',
  'image/png': 'png',
  'image/gif': 'gif',
  'image/svg+xml': 'svg',
};

const UNTITLED_BOOK = 'Untitled';

/** The name a picture is packed under: its own, with the extension its bytes call for. */
export function epubPictureName(name: string, mime: string): string {
  const extension = EPUB_CORE_IMAGE_TYPES[mime] ?? '';
  const dot = name.lastIndexOf('.');
  const own = dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
  if (own === extension || (extension === 'jpg' && own === 'jpeg')) return name;
  return `${dot < 0 ? name : name.slice(0, dot)}.${extension}`;
}

export function xhtmlPage(title: string, body: string, type?: string): string {
  const bodyType = type === undefined ? '' : ` epub:type="${type}"`;
  return [
    '<?xml version="1.0" encoding="utf-8"?>',
    '<!DOCTYPE html>',
    '<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops" xml:lang="en" lang="en">',
    `<head><title>${escapeHtml(title)}</title><link rel="stylesheet" type="text/css" href="style.css"/></head>`,
    `<body${bodyType}>`,
    body,
    '</body>',
    '</html>',
  ].join('\n');
}

/**
 * Pictures the archive will not hold cannot be shown: their blocks become
 * their bracketed description, or nothing when they have none.
 */
function packedDocument(document: BookDocument, names: ReadonlyMap<string, string>): BookDocument {
  const blocks = document.blocks.flatMap((block): Block[] => {
    if (block.type !== 'image') return [block];
    const packed = names.get(block.name);
    if (packed !== undefined) return [{ ...block, name: packed }];
    return block.alt.trim() === '' ? [] : [{ type: 'paragraph', runs: [{ text: `[${block.alt}]` }] }];
  });
  return { ...document, blocks };
}

function sectionType(section: BookSection, isBodyStart: boolean): string | undefined {
  if (section.kind === 'titlepage' || section.kind === 'frontmatter' || section.kind === 'backmatter') return section.kind;
  return isBodyStart ? 'bodymatter' : undefined;
}

interface Packed {
  title: string;
  author: string;
  identifier: string;
  modified: string;
  fontFiles: string[];
  pictures: [string, string][];
  cover: { name: string; mime: string } | undefined;
  sections: BookSection[];
  bodyStart: BookSection;
  /** Whether the book holds pictures (the cover among them), and whether every one has a description. */
  pictured: boolean;
  described: boolean;
}

/** The claim made only when every picture has a description; the rest of the book meets it as written. */
export const EPUB_ACCESSIBILITY_CLAIM = 'EPUB Accessibility 1.1 - WCAG 2.1 Level AA';

/**
 * What a store or reading system needs to know about how the book can be
 * read. The text is the whole book; the pictures are visual content, which
 * text alone stands in for only when each has its description.
 */
function accessibilityMetadata(book: Packed): string[] {
  const meta = (property: string, value: string) => `    <meta property="${property}">${escapeHtml(value)}</meta>`;
  const sufficient = book.pictured && !book.described ? 'textual,visual' : 'textual';
  const features = ['structuralNavigation', 'tableOfContents', 'readingOrder', ...(book.pictured && book.described ? ['alternativeText'] : [])];
  const summary = [
    'A reflowable text with headings for every part and chapter, a table of contents and one reading order.',
    ...(book.pictured ? [book.described ? 'Every picture has a text description.' : 'Some pictures have no text description.'] : []),
    'No hazards.',
  ].join(' ');
  return [
    meta('schema:accessMode', 'textual'),
    ...(book.pictured ? [meta('schema:accessMode', 'visual')] : []),
    meta('schema:accessModeSufficient', sufficient),
    ...features.map((feature) => meta('schema:accessibilityFeature', feature)),
    meta('schema:accessibilityHazard', 'none'),
    meta('schema:accessibilitySummary', summary),
    ...(book.described ? [meta('dcterms:conformsTo', EPUB_ACCESSIBILITY_CLAIM)] : []),
  ];
}

function contentOpf(book: Packed): string {
  const item = (id: string, href: string, type: string, properties?: string) =>
    `    <item id="${id}" href="${escapeHtml(href)}" media-type="${type}"${properties ? ` properties="${properties}"` : ''}/>`;
  const items = [
    item('nav', 'nav.xhtml', 'application/xhtml+xml', 'nav'),
    item('css', 'style.css', 'text/css'),
    ...book.fontFiles.map((file, i) => item(`font${String(i)}`, `fonts/${file}`, 'font/woff2')),
    ...book.pictures.map(([name, mime], i) => item(`img${String(i)}`, `images/${name}`, mime)),
    ...(book.cover ? [item('cover-image', book.cover.name, book.cover.mime, 'cover-image'), item('cover', 'cover.xhtml', 'application/xhtml+xml')] : []),
    ...book.sections.map((section) => item(section.id, `${section.id}.xhtml`, 'application/xhtml+xml')),
  ];
  const spine = [
    ...(book.cover ? ['    <itemref idref="cover"/>'] : []),
    ...book.sections.map((section) => `    <itemref idref="${section.id}"/>`),
    '    <itemref idref="nav" linear="no"/>',
  ];
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    // The language of the package's own texts, as dc:language and the pages say.
    '<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="bookid" xml:lang="en">',
    '  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/">',
    `    <dc:identifier id="bookid">${book.identifier}</dc:identifier>`,
    `    <dc:title>${escapeHtml(book.title)}</dc:title>`,
    '    <dc:language>en</dc:language>',
    `    <dc:creator>${escapeHtml(book.author.trim() === '' ? 'Unknown' : book.author)}</dc:creator>`,
    `    <meta property="dcterms:modified">${book.modified}</meta>`,
    ...accessibilityMetadata(book),
    '  </metadata>',
    '  <manifest>',
    ...items,
    '  </manifest>',
    '  <spine>',
    ...spine,
    '  </spine>',
    '</package>',
  ].join('\n');
}

function navDocument(book: Packed): string {
  const entries = book.sections.map((s) => `<li><a href="${s.id}.xhtml">${escapeHtml(s.title)}</a></li>`);
  const landmarks = [
    ...(book.cover ? ['<li><a epub:type="cover" href="cover.xhtml">Cover</a></li>'] : []),
    '<li><a epub:type="toc" href="nav.xhtml">Contents</a></li>',
    `<li><a epub:type="bodymatter" href="${book.bodyStart.id}.xhtml">Start of content</a></li>`,
  ];
  return xhtmlPage('Contents', [
    '<nav epub:type="toc" id="toc" role="doc-toc">',
    '<h1>Contents</h1>',
    `<ol>\n${entries.join('\n')}\n</ol>`,
    '</nav>',
    '<nav epub:type="landmarks" id="landmarks" hidden="hidden">',
    '<h1>Landmarks</h1>',
    `<ol>\n${landmarks.join('\n')}\n</ol>`,
    '</nav>',
  ].join('\n'));
}

export async function buildEpub(
  document: BookDocument,
  look: Look,
  fonts: ReadonlyMap<string, Uint8Array>,
  cover: EpubCover | undefined,
  pictures: ReadonlyMap<string, EpubPicture>,
): Promise<Uint8Array> {
  const packedPictures = new Map<string, EpubPicture>();
  const packedNames = new Map<string, string>();
  for (const [name, picture] of pictures) {
    if (!(picture.mime in EPUB_CORE_IMAGE_TYPES)) continue;
    const packedName = epubPictureName(name, picture.mime);
    packedNames.set(name, packedName);
    packedPictures.set(packedName, picture);
  }
  const usableCover = cover && cover.mime in EPUB_CORE_IMAGE_TYPES ? { ...cover, name: epubPictureName(cover.name, cover.mime) } : undefined;
  const title = document.title.trim() === '' ? UNTITLED_BOOK : document.title;
  const packed = packedDocument({ ...document, title }, packedNames);
  const { sections } = renderBookSections(packed, look);
  const images = packed.blocks.filter((block) => block.type === 'image');
  // A book with nothing in it still needs one page for the spine to hold.
  const titleOnly: BookSection = { id: 'front', title, html: `<h1 class="book-title"${titlePageFit(title, look)}>${escapeHtml(title)}</h1>\n`, kind: 'frontmatter' };
  if (sections.length === 0) sections.push(titleOnly);
  const bodyStart = sections.find((s) => s.kind === 'chapter' || s.kind === 'part') ?? sections[0] ?? titleOnly;

  // The subsets for the text as written: smart punctuation and the
  // fallback titles only add Latin characters.
  const subsets = textSubsets(documentText(document));
  const wanted = fontFilesOfLook(look, subsets);
  const fontFiles = wanted.filter((file) => fonts.has(file));
  const book: Packed = {
    title,
    author: document.author,
    identifier: `urn:uuid:${crypto.randomUUID()}`,
    modified: new Date().toISOString().replace(/\.\d+Z$/, 'Z'),
    fontFiles,
    pictures: [...packedPictures].map(([name, picture]) => [name, picture.mime]),
    cover: usableCover,
    sections,
    bodyStart,
    // The cover's description is the book's title.
    pictured: images.length > 0 || usableCover !== undefined,
    described: images.every((image) => image.alt.trim() !== ''),
  };

  const zip = createZipArchive();
  zip.add('mimetype', 'application/epub+zip');
  zip.add('META-INF/container.xml', [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">',
    '  <rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles>',
    '</container>',
  ].join('\n'));
  for (const file of fontFiles) zip.add(`OEBPS/fonts/${file}`, fonts.get(file) ?? new Uint8Array());
  // Rules for a face whose files are missing would leave readers without it;
  // with no rules at all they use the stack's other faces.
  const faces = fontFiles.length === wanted.length ? fontFaceRules(look, 'fonts/', subsets) : '';
  zip.add('OEBPS/style.css', `${faces}\n${bookStylesheet(look)}\n`);
  if (usableCover) {
    zip.add(`OEBPS/${usableCover.name}`, usableCover.data);
    const img = `<div class="cover"><img src="${escapeHtml(usableCover.name)}" alt="${escapeHtml(title)}"/></div>`;
    zip.add('OEBPS/cover.xhtml', xhtmlPage('Cover', img, 'cover'));
  }
  for (const section of sections) {
    zip.add(`OEBPS/${section.id}.xhtml`, xhtmlPage(section.title, section.html.trimEnd(), sectionType(section, section === bodyStart)));
  }
  for (const [name, picture] of packedPictures) zip.add(`OEBPS/images/${name}`, picture.data);
  zip.add('OEBPS/content.opf', contentOpf(book));
  zip.add('OEBPS/nav.xhtml', navDocument(book));
  return zip.bytes();
}
