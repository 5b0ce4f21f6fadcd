import { describe, expect, it } from 'vitest';

import { DEFAULT_BOOK_CONTENT, normalizeBookContent } from './bookContent';

describe('normalizeBookContent', () => {
  it('reads a project without book content as a title page, nothing left out and the default templates', () => {
    expect(normalizeBookContent(undefined)).toEqual({
      excludedChapterIds: [],
      skipStatuses: [],
      titlePage: true,
      chapterHeading: 'Chapter {n}',
      chapterSubheading: '{title}',
      partHeading: '{title}',
    });
  });

  it('keeps empty templates and a false title page, repairs non-lists and drops unknown members', () => {
    const content = normalizeBookContent({
      excludedChapterIds: 'c1', skipStatuses: ['todo'], titlePage: false, chapterSubheading: '', partHeading: null, format: 'docx',
    });
    expect(content).toEqual({ ...DEFAULT_BOOK_CONTENT, skipStatuses: ['todo'], titlePage: false, chapterSubheading: '' });
  });
});
