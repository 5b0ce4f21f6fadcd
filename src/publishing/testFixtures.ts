// Test support: a small book that touches every kind of block, with text
// that is hostile to every format the exports write.

import type { Manuscript, MatterItem } from '../data/records/records';
import { bookOf, doc, hardBreak, image, link, matterPage, node, p, text } from './testBook';

/** Markup, an attribute breaker and XML-illegal control characters. */
export const HOSTILE = 'Tom & <script>alert("x")</script> \u0001\u000B\uFFFE said "no" & it\'s done';

/** With `pictures` 'described', every picture has its description; with true, one has none. `scripts` adds Greek and Cyrillic. */
export function fixtureBook(options: { title?: string; author?: string; parts?: boolean; pictures?: boolean | 'described'; scripts?: boolean } = {}): {
  manuscript: Manuscript;
  matter: MatterItem[];
} {
  const opening = doc(
    p('"Well," she said, it\'s a long way... ', text('bold', 'bold'), ' and ', text('italic', 'italic'), ' and ', text('gone', 'strike'), '.'),
    p(text('A link', link('https://example.com/a?b=1&c="2"')), ' and ', text('a trap', link('javascript:alert(1)')), '.'),
    node('paragraph', ['Centred', hardBreak, 'lines'], { align: 'center' }),
    node('heading', ['A heading inside'], { level: 3 }),
    node('blockquote', [p('Quoted words.'), p('More of them.')]),
    node('verse', ['Roses are red', hardBreak, 'Violets are blue']),
    node('orderedList', [node('listItem', [p('first')]), node('listItem', [p('second')])]),
    node('bulletList', [node('listItem', [p('dot')])]),
    node('codeBlock', ['code line one\ncode line two']),
    ...(options.pictures === undefined || options.pictures === false
      ? []
      : [image('map.png', 'A map of <the> "isle"', 'half'), image('photo.webp', options.pictures === 'described' ? 'The harbour at dawn' : '', 'wrapLeft')]),
    node('horizontalRule'),
    ...(options.scripts === true ? [p('Letters from Łódź, ', text('Ἀθῆναι', 'italic'), ' and ', text('Москва', 'bold'), '.')] : []),
    p(HOSTILE),
  );
  const chapters = [
    { title: 'Prologue', numbered: false, scenes: ['Before it all began.'] },
    { title: 'Arrival', scenes: [opening, 'A second scene, after a break.'] },
    { title: '', scenes: ['An untitled chapter.'] },
    { title: '', numbered: false, scenes: ['An untitled, unnumbered chapter.'] },
  ];
  const manuscript = options.parts === true
    ? bookOf([{ title: 'Book One', chapters: chapters.slice(0, 2) }, { title: 'Book <Two>', chapters: chapters.slice(2) }],
      options.title, options.author)
    : bookOf([{ title: 'Part one', chapters }], options.title, options.author);
  const matter = [
    matterPage('Dedication', 'For everyone who waited.'),
    matterPage('', 'A matter page with no title.', { order: 1 }),
    matterPage('Afterword', doc(p('Thank you ', text('reader', 'italic'), '.')), { position: 'back' }),
  ];
  return { manuscript, matter };
}
