// SVG pictures kept as drawings only. An SVG is a document that can run
// scripts, embed other documents and fetch from anywhere; a picture of a
// book (an ornament, a frame corner, a drawing in a scene) needs none of
// that, and an ebook must not carry it. So when an SVG is added, and again
// when one is exported, it is read as XML and copied element by element,
// leaving out scripts, event handlers, foreign content, animation, and
// every reference that reaches outside the file (remote or `file:`): links
// (their drawing kept as a group), uses of other files, pictures not held
// within it, style sheets imported or fetched, and the document type's
// external definitions. What is left is what the file draws.
//
// A file from which nothing had to go keeps its own bytes, when they are
// UTF-8; one in another encoding is read by the encoding it declares and
// kept as the same text in UTF-8 (svgEncoding.ts).
//
// No parser ever sees a file's own declarations: a document type that
// declares entities (its internal subset) can nest them so that a file of a
// few hundred bytes expands to gigabytes (the "billion laughs"), and the
// web view's XML reader, whether parsing the text or showing the picture,
// expands them. Such a file is refused as no drawing, before any parsing;
// a document type without declarations (the usual reference to the SVG
// standard's definitions) is dropped, as nothing of it is drawn.

import { isReadEncoding, readSvgText, utf8SvgBytes } from './svgEncoding';

const SVG_NS = 'http://www.w3.org/2000/svg';
const XLINK_NS = 'http://www.w3.org/1999/xlink';
const XML_NS = 'http://www.w3.org/XML/1998/namespace';
const XMLNS_NS = 'http://www.w3.org/2000/xmlns/';

export const SVG_MIME = 'image/svg+xml';
export const UNREADABLE_SVG = 'That SVG could not be read as a drawing.';

/** SVG elements that run, embed or change something rather than draw it. */
const NOT_DRAWING = new Set([
  'script', 'foreignObject', 'iframe', 'embed', 'object', 'audio', 'video', 'canvas',
  'animate', 'animateColor', 'animateMotion', 'animateTransform', 'set', 'discard', 'handler', 'listener',
]);

/** What a link element has that a group does not. */
const LINK_ONLY = new Set(['href', 'target', 'download', 'ping', 'rel', 'hreflang', 'type', 'referrerpolicy']);

/** Pictures a drawing may hold within itself, as data addresses. */
const HELD_PICTURE = /^data:image\/(?:png|jpeg|gif)[;,]/i;
const PICTURE_ELEMENTS = new Set(['image', 'feImage']);

/** Whether an address stays inside the file: a fragment, or for a picture element a picture held as data. */
function isLocalAddress(value: string, element: string): boolean {
  const address = value.trim();
  return address.startsWith('#') || (PICTURE_ELEMENTS.has(element) && HELD_PICTURE.test(address));
}

/**
 * Whether style text (a style element, a style or presentation attribute)
 * fetches nothing: no import, no address other than a fragment, no picture
 * function. Text with an escape is refused whole, since an escape can spell
 * any of those.
 */
function styleIsLocal(css: string): boolean {
  const lower = css.toLowerCase();
  if (lower.includes('\\') || lower.includes('@import') || lower.includes('image(') || lower.includes('image-set(') || lower.includes('src(')) return false;
  for (let at = lower.indexOf('url('); at >= 0; at = lower.indexOf('url(', at + 4)) {
    const target = lower.slice(at + 4).trimStart().replace(/^["']/, '');
    if (!target.startsWith('#')) return false;
  }
  return true;
}

/** The attribute as it may stay on a drawing element, or undefined when it must go. */
function keptAttribute(attribute: Attr, element: string): Attr | undefined {
  const { namespaceURI, localName, value } = attribute;
  // Declarations are written again for what is kept.
  if (namespaceURI === XMLNS_NS) return attribute;
  if (namespaceURI === XML_NS) return localName === 'space' || localName === 'lang' ? attribute : undefined;
  const href = localName === 'href' && (namespaceURI === null || namespaceURI === XLINK_NS);
  if (namespaceURI !== null && !href) return undefined;
  if (localName.toLowerCase().startsWith('on')) return undefined;
  if (href || localName === 'src') return isLocalAddress(value, element) ? attribute : undefined;
  return styleIsLocal(value) ? attribute : undefined;
}

class DrawingCopy {
  /** Whether anything was left out. */
  dropped = false;
  private readonly target: XMLDocument;
  /** The namespace the file's drawing elements are in: SVG's, or none for a file that never names it. */
  private readonly drawingNs: string | null;

  constructor(target: XMLDocument, drawingNs: string | null) {
    this.target = target;
    this.drawingNs = drawingNs;
  }

  element(source: Element): Element | undefined {
    const name = source.localName;
    if (source.namespaceURI !== this.drawingNs || NOT_DRAWING.has(name) || (name === 'style' && !styleIsLocal(source.textContent))) {
      this.dropped = true;
      return undefined;
    }
    // A link's drawing stays, as a group; where it led does not.
    const link = name === 'a';
    if (link) this.dropped = true;
    const copy = this.target.createElementNS(SVG_NS, link ? 'g' : name);
    for (const attribute of source.attributes) {
      const kept = link && LINK_ONLY.has(attribute.localName) ? undefined : keptAttribute(attribute, name);
      if (!kept) this.dropped = true;
      else if (kept.namespaceURI !== XMLNS_NS) copy.setAttributeNS(kept.namespaceURI, kept.name, kept.value);
    }
    for (const child of source.childNodes) {
      const node = this.node(child);
      if (node) copy.appendChild(node);
    }
    return copy;
  }

  private node(source: Node): Node | undefined {
    switch (source.nodeType) {
      case source.ELEMENT_NODE:
        return this.element(source as Element);
      case source.TEXT_NODE:
      case source.CDATA_SECTION_NODE:
        return this.target.createTextNode(source.nodeValue ?? '');
      case source.COMMENT_NODE:
        return this.target.createComment(source.nodeValue ?? '');
      default:
        // Processing instructions (a style sheet to fetch among them).
        this.dropped = true;
        return undefined;
    }
  }
}

function readsAsXml(document: XMLDocument): boolean {
  return document.getElementsByTagName('parsererror').length === 0 && document.getElementsByTagNameNS('*', 'parsererror').length === 0;
}

const DOCTYPE = '<!DOCTYPE';

/** The index of the `>` closing the document type that starts at `at`; -1 when it declares anything or never ends. */
function documentTypeEnd(text: string, at: number): number {
  let quote: string | undefined;
  for (let i = at + DOCTYPE.length; i < text.length; i += 1) {
    const c = text.charAt(i);
    if (quote !== undefined) {
      if (c === quote) quote = undefined;
    } else if (c === '"' || c === "'") quote = c;
    else if (c === '[') return -1;
    else if (c === '>') return i;
  }
  return -1;
}

/**
 * The text without its document type, or undefined when the document type
 * declares anything (entities among them) or when a declaration stands
 * anywhere else. Only the prolog (the XML declaration, comments and
 * processing instructions before the root element) may hold a document
 * type; it is found by walking that prolog, never by parsing.
 */
export function withoutDocumentType(text: string): string | undefined {
  // The text must be what every reader of the bytes sees: bytes read in
  // another encoding than the one they are in (as NULs, or with no `<` to
  // start), or a declaration naming one a reader might switch to, could
  // hide declarations from this walk.
  if (text.includes('\u0000')) return undefined;
  let at = text.startsWith('\uFEFF') ? 1 : 0;
  while (at < text.length && ' \t\r\n'.includes(text.charAt(at))) at += 1;
  if (text.charAt(at) !== '<') return undefined;
  for (;;) {
    while (at < text.length && ' \t\r\n'.includes(text.charAt(at))) at += 1;
    if (text.startsWith('<?', at)) {
      const end = text.indexOf('?>', at + 2);
      if (end < 0) return undefined;
      const encoding = /^<\?xml\s[^?]*\bencoding\s*=\s*["']([^"']*)["']/.exec(text.slice(at, end))?.[1];
      if (encoding !== undefined && !isReadEncoding(encoding)) return undefined;
      at = end + 2;
    } else if (text.startsWith('<!--', at)) {
      const end = text.indexOf('-->', at + 4);
      if (end < 0) return undefined;
      at = end + 3;
    } else break;
  }
  let rest = text;
  if (text.startsWith(DOCTYPE, at)) {
    const end = documentTypeEnd(text, at);
    if (end < 0) return undefined;
    rest = text.slice(0, at) + text.slice(end + 1);
  }
  // A second document type, or declarations outside one, are no drawing either.
  return /<!(?:DOCTYPE|ENTITY)/i.test(rest) ? undefined : rest;
}

/**
 * The SVG text as drawing only: unchanged when nothing had to go, else the
 * drawing written anew. Undefined when the text is not an SVG document, or
 * declares entities.
 */
export function drawingOnlySvg(text: string): string | undefined {
  const undeclared = withoutDocumentType(text);
  if (undeclared === undefined) return undefined;
  let source: XMLDocument;
  try {
    source = new DOMParser().parseFromString(undeclared, SVG_MIME);
  } catch {
    return undefined;
  }
  const root = source.documentElement;
  if (!readsAsXml(source) || root.localName !== 'svg' || (root.namespaceURI !== SVG_NS && root.namespaceURI !== null)) return undefined;
  const target = source.implementation.createDocument(SVG_NS, null, null);
  const copy = new DrawingCopy(target, root.namespaceURI);
  const drawing = copy.element(root);
  if (!drawing) return undefined;
  // Anything beside the root element but comments: the document type (with
  // its external definitions) and processing instructions.
  const beside = [...source.childNodes].some((node) => node !== root && node.nodeType !== node.COMMENT_NODE);
  if (!copy.dropped && !beside && undeclared === text) return text;
  return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(drawing)}\n`;
}

/**
 * The SVG file's bytes as drawing only (see `drawingOnlySvg`), read by the
 * encoding they declare and always UTF-8; undefined when they are no SVG
 * document, or in an encoding not read here.
 */
export function drawingOnlySvgBytes(bytes: Uint8Array): Uint8Array | undefined {
  const read = readSvgText(bytes);
  if (!read) return undefined;
  const drawing = drawingOnlySvg(read.text);
  if (drawing === undefined) return undefined;
  // A drawing written anew is UTF-8 and says so.
  if (drawing !== read.text) return new TextEncoder().encode(drawing);
  return read.utf8 ? bytes : utf8SvgBytes(read.text);
}

/**
 * SVG bytes as the web view may be given them to show or draw: the same
 * bytes when they are UTF-8 and declare nothing, in UTF-8 without a document
 * type that only names the standard, and undefined when they declare
 * anything or are in an encoding not read here. Nothing else is looked at;
 * what a picture shown in the web view may run is already held back by the
 * web view itself.
 */
export function undeclaredSvgBytes(bytes: Uint8Array): Uint8Array | undefined {
  const read = readSvgText(bytes);
  if (!read) return undefined;
  const undeclared = withoutDocumentType(read.text);
  if (undeclared === undefined) return undefined;
  return undeclared === read.text && read.utf8 ? bytes : utf8SvgBytes(undeclared);
}
