// Turning any thrown value into a short report: long quoted prose taken out
// (it is most likely the author's own writing, which has no place in a log)
// and every text cut to a fixed length.

export const QUOTE_REDACT_MIN_CHARS = 24;
export const QUOTE_KEEP_MAX_CHARS = 200;
export const MESSAGE_MAX_CHARS = 512;
export const STACK_MAX_CHARS = 4000;
/** Longest plain text (a component stack) in a report. */
export const TEXT_MAX_CHARS = 4000;

// Each: an opening quote, at least 24 characters that are not its closing
// quote (line feeds included), the closing quote. Straight single quotes
// count, so apostrophes do; curly single quotes count too, since the
// editor's typography makes them.
export const LONG_QUOTE_PATTERNS: readonly RegExp[] = [
  /"[^"]{24,}"/g,
  /'[^']{24,}'/g,
  /\u201C[^\u201D]{24,}\u201D/g,
  /\u2018[^\u2019]{24,}\u2019/g,
];

/** Quoted stretches replaced by a note of their length, unless they look like a path or name. */
export function redactQuotedText(text: string): string {
  let result = text;
  for (const pattern of LONG_QUOTE_PATTERNS) {
    result = result.replace(pattern, (match) => {
      const inner = match.slice(1, -1);
      if (!/\s/.test(inner) && inner.length < QUOTE_KEEP_MAX_CHARS) return match;
      return `"[${String(inner.length)} characters removed]"`;
    });
  }
  return result;
}

export function truncateWithCount(text: string, limit: number): string {
  if (text.length <= limit) return text;
  return `${text.slice(0, limit)}… [${String(text.length - limit)} more]`;
}

export interface DescribedError {
  message: string;
  stack: string | null;
}

function typeName(value: unknown): string {
  const ctor = (value as { constructor?: unknown }).constructor;
  return typeof ctor === 'function' && ctor.name !== '' ? ctor.name : typeof value;
}

export function describeThrown(value: unknown): DescribedError {
  const cut = (text: string, limit: number) => truncateWithCount(redactQuotedText(text), limit);
  if (value instanceof Error) {
    const name = value.name === '' ? 'Error' : value.name;
    return {
      message: cut(`${name}: ${value.message}`, MESSAGE_MAX_CHARS),
      stack: typeof value.stack === 'string' && value.stack !== '' ? cut(value.stack, STACK_MAX_CHARS) : null,
    };
  }
  if (typeof value === 'string') return { message: cut(value, MESSAGE_MAX_CHARS), stack: null };
  if (value === null || value === undefined) return { message: `Thrown value was ${String(value)}`, stack: null };
  return { message: `Thrown value was a ${typeName(value)}, not an Error`, stack: null };
}
