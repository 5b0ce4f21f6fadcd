// Keeps one page from filling the log: each distinct report line is sent
// once, and at most `limit` distinct lines in the life of the page.

export const REPEAT_FILTER_LIMIT = 50;

export interface RepeatFilter {
  accept(line: string): boolean;
  suppressed(): number;
  countOf(line: string): number;
}

export function createRepeatFilter(limit: number = REPEAT_FILTER_LIMIT): RepeatFilter {
  const seen = new Map<string, number>();
  let suppressed = 0;
  return {
    accept(line) {
      const count = seen.get(line);
      if (count !== undefined) {
        seen.set(line, count + 1);
        suppressed += 1;
        return false;
      }
      if (seen.size >= limit) {
        suppressed += 1;
        return false;
      }
      seen.set(line, 1);
      return true;
    },
    suppressed: () => suppressed,
    countOf: (line) => seen.get(line) ?? 0,
  };
}
