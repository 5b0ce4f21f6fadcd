// SVG bytes read by the encoding they declare. An XML file says how its
// bytes are to be read: by a byte order mark, else by the encoding its
// declaration names, else they are UTF-8. Read here are UTF-8, UTF-16 (either
// byte order, with a mark or a declaration), ISO-8859-1, Windows-1252 and
// US-ASCII; a file that names another encoding, or whose bytes belie the
// one it names (bytes no UTF-8 holds, bytes above 127 in ASCII, a mark and a
// declaration that disagree), is not read at all.
//
// ISO-8859-1 is read as Windows-1252, as the web view and every browser read
// it: the two differ only in the bytes 0x80 to 0x9F, which ISO-8859-1 gives
// to control characters no one types, and a file so labelled that holds
// them was written as Windows-1252 (its curly quotation marks, dashes and
// euro signs).
//
// Whatever is checked in a file is checked in the text read here, so every
// copy made of it (kept, exported, or given to the web view) must be read as
// that same text: a file in UTF-8 that says so, or says nothing, keeps its
// bytes; any other is written again in UTF-8, its declaration naming UTF-8.
// That is also the one encoding an EPUB takes for XML.

type Encoding = 'utf-8' | 'utf-16le' | 'utf-16be' | 'windows-1252' | 'us-ascii';

/** The encodings read, by the names a declaration may give them (compared without case). */
const NAMED: Readonly<Record<string, Encoding | 'utf-16'>> = {
  'utf-8': 'utf-8',
  utf8: 'utf-8',
  'utf-16': 'utf-16',
  'utf-16le': 'utf-16le',
  'utf-16be': 'utf-16be',
  'iso-8859-1': 'windows-1252',
  'iso8859-1': 'windows-1252',
  'iso_8859-1': 'windows-1252',
  latin1: 'windows-1252',
  'latin-1': 'windows-1252',
  l1: 'windows-1252',
  'windows-1252': 'windows-1252',
  cp1252: 'windows-1252',
  'us-ascii': 'us-ascii',
  ascii: 'us-ascii',
};

/** Whether a declaration naming this encoding can be read here. */
export function isReadEncoding(name: string): boolean {
  return Object.hasOwn(NAMED, name.toLowerCase());
}

/** The XML declaration the text starts with, `?>` included; undefined when there is none, null when it never ends. */
function declarationOf(text: string): string | null | undefined {
  if (!/^<\?xml[ \t\r\n]/.test(text)) return undefined;
  // No `>` stands inside a declaration, so the first one ends it.
  const end = text.indexOf('>');
  return end > 0 && text.charAt(end - 1) === '?' ? text.slice(0, end + 1) : null;
}

const ENCODING_IN_DECLARATION = /(\sencoding\s*=\s*)(["'])([^"']*)\2/;

/** The encoding the text's declaration names: undefined when it names none, null when its declaration never ends. */
function declaredName(text: string): string | null | undefined {
  const declaration = declarationOf(text);
  return declaration && ENCODING_IN_DECLARATION.exec(declaration)?.[3];
}

/** The form a byte order mark, or the first characters of a declaration, give the bytes. */
function byteForm(bytes: Uint8Array): { form: 'utf-8' | 'utf-16le' | 'utf-16be' | 'one byte'; marked: boolean } {
  const [a, b, c, d] = bytes;
  if (a === 0xef && b === 0xbb && c === 0xbf) return { form: 'utf-8', marked: true };
  if (a === 0xff && b === 0xfe) return { form: 'utf-16le', marked: true };
  if (a === 0xfe && b === 0xff) return { form: 'utf-16be', marked: true };
  // "<?" in UTF-16 without a mark: a declaration must follow and name the encoding.
  if (a === 0x3c && b === 0 && c === 0x3f && d === 0) return { form: 'utf-16le', marked: false };
  if (a === 0 && b === 0x3c && c === 0 && d === 0x3f) return { form: 'utf-16be', marked: false };
  return { form: 'one byte', marked: false };
}

/**
 * What Windows-1252 holds at 0x80 to 0x9F. Some engines (Node's, which runs
 * the tests) decode the label as ISO-8859-1; the characters are put right
 * after decoding, which changes nothing where the engine decoded them.
 */
const WINDOWS_1252_C1 =
  '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
  '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178';

function decoded(bytes: Uint8Array, encoding: Exclude<Encoding, 'us-ascii'>): string | undefined {
  if (encoding === 'windows-1252') {
    // Every byte stands for a character.
    return new TextDecoder(encoding).decode(bytes).replace(/[\u0080-\u009F]/g, (c) => WINDOWS_1252_C1.charAt(c.charCodeAt(0) - 0x80));
  }
  try {
    return new TextDecoder(encoding, { fatal: true }).decode(bytes);
  } catch {
    // Bytes the encoding cannot hold.
    return undefined;
  }
}

export interface SvgText {
  text: string;
  /** Whether the bytes are that text in UTF-8 and declare nothing else, so that a copy may keep them. */
  utf8: boolean;
}

/** The text of the SVG file's bytes, read by the encoding they declare; undefined when it is not one read here, or the bytes belie it. */
export function readSvgText(bytes: Uint8Array): SvgText | undefined {
  const { form, marked } = byteForm(bytes);
  if (form !== 'one byte') {
    // The mark is not part of the text.
    const text = decoded(bytes, form);
    if (text === undefined) return undefined;
    const name = declaredName(text);
    if (name === null) return undefined;
    // Without a mark, only the declaration can say the bytes are UTF-16.
    const named = name === undefined ? undefined : NAMED[name.toLowerCase()];
    const agrees = name === undefined ? marked : named === form || (named === 'utf-16' && form !== 'utf-8');
    return agrees ? { text, utf8: form === 'utf-8' } : undefined;
  }
  // A one-byte encoding's declaration is in ASCII, whichever it names.
  const name = declaredName(new TextDecoder('windows-1252').decode(bytes.subarray(0, bytes.indexOf(0x3e) + 1)));
  if (name === null) return undefined;
  const named = name === undefined ? 'utf-8' : NAMED[name.toLowerCase()];
  if (named === 'us-ascii') return bytes.every((byte) => byte < 0x80) ? { text: new TextDecoder().decode(bytes), utf8: false } : undefined;
  // Bytes that hold no "<?" in UTF-16 are no UTF-16, whatever they declare.
  if (named !== 'utf-8' && named !== 'windows-1252') return undefined;
  const text = decoded(bytes, named);
  return text === undefined ? undefined : { text, utf8: named === 'utf-8' };
}

/** The text as UTF-8 bytes, its declaration (when it has one) naming UTF-8. */
export function utf8SvgBytes(text: string): Uint8Array {
  const mark = text.startsWith('\uFEFF') ? '\uFEFF' : '';
  const rest = text.slice(mark.length);
  const declaration = declarationOf(rest);
  const declared = declaration ? declaration.replace(ENCODING_IN_DECLARATION, '$1$2UTF-8$2') + rest.slice(declaration.length) : rest;
  return new TextEncoder().encode(mark + declared);
}
