// The Spelling panel's sentences.

/** "12,345 words checked · 3 to look at" */
export function checkSummary(wordsChecked: number, visibleGroups: number): string {
  const tail = visibleGroups === 0 ? 'nothing to report' : `${visibleGroups.toLocaleString()} to look at`;
  return `${wordsChecked.toLocaleString()} words checked · ${tail}`;
}

export function replacedWordNotice(count: number): string {
  return `Replaced ${count.toLocaleString()} ${count === 1 ? 'occurrence' : 'occurrences'}.`;
}

export function allowedNotice(word: string): string {
  return `Added “${word}” to this book’s dictionary.`;
}

export function removedNotice(entry: string): string {
  return `Removed “${entry}”. It will be flagged again next time.`;
}
