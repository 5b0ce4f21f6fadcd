// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';

import { drawingOnlySvgBytes, undeclaredSvgBytes } from './svgDrawing';

const SVG_OPEN = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10">';
const STANDARD = '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">\n';

const utf8 = (text: string) => [...new TextEncoder().encode(text)];
const utf16le = (text: string) => text.split('').flatMap((c) => [c.charCodeAt(0) & 0xff, c.charCodeAt(0) >> 8]);
const utf16be = (text: string) => text.split('').flatMap((c) => [c.charCodeAt(0) >> 8, c.charCodeAt(0) & 0xff]);
/** One byte a character, as ISO-8859-1 and Windows-1252 hold "é"; "€" as Windows-1252 has it. */
const oneByte = (text: string) => text.split('').map((c) => (c === '€' ? 0x80 : c.charCodeAt(0)));

type Shape = 'as drawn' | 'with a script' | 'with a document type';

/** An SVG whose text element holds `body`, in bytes. */
function svg(declaration: string, encode: (text: string) => number[], mark: number[] = [], body = 'café', shape: Shape = 'as drawn'): Uint8Array {
  const doctype = shape === 'with a document type' ? STANDARD : '';
  const script = shape === 'with a script' ? '<script>alert(1)</script>' : '';
  return new Uint8Array([...mark, ...encode(`${declaration}${doctype}${SVG_OPEN}<text>${body}</text>${script}</svg>`)]);
}

/** The text drawn, read back as every reader reads the copy: as UTF-8, declared so or undeclared. */
function readBack(bytes: Uint8Array | undefined): string | null | undefined {
  if (!bytes) return undefined;
  const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  const declared = /^\uFEFF?<\?xml[^>]*\sencoding\s*=\s*["']([^"']*)/.exec(text)?.[1];
  expect(declared ?? 'UTF-8').toMatch(/^utf-8$/i);
  const document = new DOMParser().parseFromString(text, 'image/svg+xml');
  return document.getElementsByTagName('text')[0]?.textContent;
}

const declaring = (name: string) => `<?xml version="1.0" encoding="${name}"?>\n`;

describe('an SVG read by the encoding it declares', () => {
  it.each<[string, string, (text: string) => number[], number[], string?]>([
    ['UTF-8, undeclared', '', utf8, []],
    ['UTF-8, declared', declaring('utf-8'), utf8, []],
    ['UTF-8 with its mark', declaring('UTF-8'), utf8, [0xef, 0xbb, 0xbf]],
    ['UTF-16 little-endian with its mark', '', utf16le, [0xff, 0xfe]],
    ['UTF-16 big-endian with its mark, declared', declaring('UTF-16'), utf16be, [0xfe, 0xff]],
    ['UTF-16 little-endian without a mark, declared', declaring('UTF-16'), utf16le, []],
    ['UTF-16 big-endian without a mark, declared by its byte order', declaring('UTF-16BE'), utf16be, []],
    ['ISO-8859-1', declaring('ISO-8859-1'), oneByte, []],
    ['Latin-1 by another name', declaring('latin1'), oneByte, []],
    ['Windows-1252, with a euro sign', declaring('windows-1252'), oneByte, [], 'café €'],
    // Read as the web view reads it, and as it was written.
    ['ISO-8859-1 holding a Windows-1252 euro sign', declaring('ISO-8859-1'), oneByte, [], 'café €'],
    ['US-ASCII, the accent as a character reference', declaring('US-ASCII'), utf8, [], 'caf&#233;'],
  ])('%s: the letters survive a copy kept, one written anew and one shown', (_name, declaration, encode, mark, body = 'café') => {
    const text = body.replace('&#233;', 'é');
    const kept = svg(declaration, encode, mark, body);
    expect(readBack(drawingOnlySvgBytes(kept))).toBe(text);
    expect(readBack(undeclaredSvgBytes(kept))).toBe(text);
    // Something to leave out, so the drawing is written anew.
    expect(readBack(drawingOnlySvgBytes(svg(declaration, encode, mark, body, 'with a script')))).toBe(text);
    // A document type to drop, so the copy shown is not the file's bytes.
    expect(readBack(undeclaredSvgBytes(svg(declaration, encode, mark, body, 'with a document type')))).toBe(text);
  });

  it('keeps the bytes of a file in UTF-8, and of no other', () => {
    const kept = svg(declaring('UTF-8'), utf8);
    expect(drawingOnlySvgBytes(kept)).toBe(kept);
    expect(undeclaredSvgBytes(kept)).toBe(kept);
    const ascii = svg(declaring('ISO-8859-1'), oneByte, [], 'cafe');
    expect(new TextDecoder().decode(drawingOnlySvgBytes(ascii))).toBe(new TextDecoder().decode(ascii).replace('ISO-8859-1', 'UTF-8'));
  });

  it.each<[string, Uint8Array]>([
    ['an encoding not read here', svg(declaring('Shift_JIS'), utf8)],
    ['an encoding no one has', svg(declaring('x-unheard-of'), utf8)],
    ['UTF-8 with a byte no UTF-8 holds, undeclared', svg('', oneByte)],
    ['UTF-8 with a byte no UTF-8 holds, declared', svg(declaring('UTF-8'), oneByte)],
    ['US-ASCII holding a byte above 127', svg(declaring('US-ASCII'), oneByte)],
    ['UTF-16 declared over bytes of one byte a character', svg(declaring('UTF-16'), utf8)],
    ['a UTF-16 mark under a Latin-1 declaration', svg(declaring('ISO-8859-1'), utf16le, [0xff, 0xfe])],
    ['a UTF-8 mark under a UTF-16 declaration', svg(declaring('UTF-16'), utf8, [0xef, 0xbb, 0xbf])],
    ['a big-endian mark under a little-endian declaration', svg(declaring('UTF-16LE'), utf16be, [0xfe, 0xff])],
    ['UTF-16 with neither mark nor declaration', svg('', utf16le)],
    ['UTF-16 cut in the middle of a character', new Uint8Array([...svg('', utf16le, [0xff, 0xfe]), 0x3c])],
    ['a declaration that never ends', svg('<?xml version="1.0" encoding="ISO-8859-1"\n', oneByte)],
  ])('refuses %s, to keep and to show', (_name, bytes) => {
    expect(drawingOnlySvgBytes(bytes)).toBeUndefined();
    expect(undeclaredSvgBytes(bytes)).toBeUndefined();
  });
});
