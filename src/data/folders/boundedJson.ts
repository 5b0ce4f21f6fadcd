// JSON read with its nesting bounded.
//
// A file made by hand or by another tool may nest arrays and objects tens of
// thousands of levels deep. Parsing it may overrun the stack, and even when
// it parses, copying, storing or writing such a value does. So the text is
// scanned first, counting brackets outside strings: every array or object
// that opens below `maxLevel` is read as null, and what is parsed is never
// deeper than that. A text within the bound is parsed as it stands.
//
// Members named `__proto__` are left out: the database layer's copies of a
// record turn such a member into the copy's prototype, so it would be lost,
// or worse, at the first change of the record.

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const OPEN_BRACE = 0x7b;
const OPEN_BRACKET = 0x5b;
const CLOSE_BRACE = 0x7d;
const CLOSE_BRACKET = 0x5d;

export interface BoundedJson {
  value: unknown;
  /** The level of the deepest array or object in the text as written (1 for `{}`). */
  deepest: number;
}

/** Parses JSON text with every array or object below `maxLevel` read as null; throws as JSON.parse does. */
export function parseBoundedJson(text: string, maxLevel: number): BoundedJson {
  const pieces: string[] = [];
  let kept = 0;
  let level = 0;
  let deepest = 0;
  let cutFrom = -1;
  for (let i = 0; i < text.length; i += 1) {
    const c = text.charCodeAt(i);
    if (c === QUOTE) {
      i = stringEnd(text, i);
    } else if (c === OPEN_BRACE || c === OPEN_BRACKET) {
      level += 1;
      deepest = Math.max(deepest, level);
      if (level === maxLevel + 1 && cutFrom < 0) cutFrom = i;
    } else if (c === CLOSE_BRACE || c === CLOSE_BRACKET) {
      if (level === maxLevel + 1 && cutFrom >= 0) {
        pieces.push(text.slice(kept, cutFrom), 'null');
        kept = i + 1;
        cutFrom = -1;
      }
      level -= 1;
    }
  }
  if (pieces.length > 0 || cutFrom >= 0) {
    // A value left open to the end is not JSON; the text up to it never parses either.
    pieces.push(cutFrom < 0 ? text.slice(kept) : text.slice(kept, cutFrom));
    text = pieces.join('');
  }
  // Only a text naming such a member pays for the reviver.
  return { value: text.includes('"__proto__"') ? JSON.parse(text, withoutProto) : JSON.parse(text), deepest };
}

/** The index of the quote that closes the string opened at `start`; the text's length when none does. */
function stringEnd(text: string, start: number): number {
  let from = start + 1;
  for (;;) {
    const quote = text.indexOf('"', from);
    if (quote < 0) return text.length;
    let backslashes = 0;
    while (text.charCodeAt(quote - 1 - backslashes) === BACKSLASH) backslashes += 1;
    if (backslashes % 2 === 0) return quote;
    from = quote + 1;
  }
}

function withoutProto(key: string, value: unknown): unknown {
  return key === '__proto__' ? undefined : value;
}
