// A book written out as the program's own standard-manuscript Word file and
// read back in is the same book: title and author from the title page,
// parts, chapters with their own titles, scenes, matter pages and words.

import { describe, expect, it } from 'vitest';

import { buildManuscriptDocx } from '../publishing/manuscriptDocx';
import { importManuscriptBytes } from './readManuscript';
import { importedOutline, ROUND_TRIP_BOOKS, roundTripDocument, roundTripOutline } from './roundTripShapes';

describe('a book exported to Word and imported again', () => {
  it.each(ROUND_TRIP_BOOKS.map((book) => [book.name, book] as const))('keeps %s', async (_name, book) => {
    const bytes = await buildManuscriptDocx(roundTripDocument(book));
    const { imported, warnings } = await importManuscriptBytes('docx', bytes);
    expect(warnings).toEqual([]);
    expect(importedOutline(imported)).toEqual(roundTripOutline(book));
  });
});
