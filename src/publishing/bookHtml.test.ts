import { describe, expect, it } from 'vitest';

import type { Block, BookDocument, Run } from './bookDocument';
import { FONT_SUBSET_RANGES, textSubsets } from '../data/design/bookFonts';
import { ornamentHtml, renderBookSections, runHtml, splitDropCap } from './bookHtml';
import { bookStylesheet, fontFaceRules, fontFilesOfLook } from './bookStylesheet';
import { bookTheme } from './bookThemes';
import { DEFAULT_LOOK, normalizeLook, type Look } from '../data/design/look';

const documentOf = (blocks: Block[], title = 'Book'): BookDocument => ({ title, author: 'Ann', blocks, wordCount: 0, sceneCount: 0, chapterCount: 0 });
const para = (text: string): Block => ({ type: 'paragraph', runs: [{ text }] });
const chapter = (heading: string, subheading = ''): Block => ({ type: 'chapterBreak', id: heading, heading, subheading });
const lookWith = (chapter: Partial<Look['chapter']>, extra: Partial<Look> = {}): Look => ({ ...DEFAULT_LOOK, ...extra, chapter: { ...DEFAULT_LOOK.chapter, ...chapter } });

describe('renderBookSections', () => {
  it('divides the book into sections by kind', () => {
    const { sections } = renderBookSections(documentOf([
      { type: 'titlePage', title: 'Book', author: 'Ann' },
      { type: 'matterBreak', title: 'Dedication', kind: 'dedication' }, para('For you.'),
      { type: 'partBreak', text: 'One' },
      chapter('Chapter 1', 'Arrival'), para('a'),
      { type: 'matterBreak', title: 'Interlude', kind: null }, para('b'),
      chapter('Chapter 2'), para('c'),
      { type: 'matterBreak', title: 'Afterword', kind: 'afterword' }, para('d'),
    ]), DEFAULT_LOOK);
    expect(sections.map((s) => `${s.id} ${s.kind} ${s.title}`)).toEqual([
      'titlepage titlepage Book', 'sec1 frontmatter Dedication', 'sec2 part One', 'sec3 chapter Arrival',
      'sec4 frontmatter Interlude', 'sec5 chapter Chapter 2', 'sec6 backmatter Afterword',
    ]);
  });

  it('opens a front section for content before any section, numbers from 0 without a title page, and never leaves a title empty', () => {
    const { sections } = renderBookSections(documentOf([para('Stray.'), chapter(''), para('x'), { type: 'partBreak', text: '' }], ''), DEFAULT_LOOK);
    expect(sections.map((s) => `${s.id} ${s.kind} ${s.title}`)).toEqual(['front frontmatter Untitled page', 'sec1 chapter Untitled chapter', 'sec2 part Untitled part']);
  });

  it.each([
    ['a sunken cap with its opening quote', lookWith({}), [{ text: '"Well', italic: true }, { text: ' then' }] as Run[],
      '<p class="opening"><span class="initial">\u201CW</span><em>ell</em> then</p>'],
    ['no cap after a leading space', lookWith({}), [{ text: ' Well' }], '<p class="opening"> Well</p>'],
    ['no cap when drop caps are off', lookWith({ dropCap: 'none' }), [{ text: 'Well' }], '<p class="opening">Well</p>'],
    ['straight quotes kept without smart punctuation', lookWith({}, { smartPunctuation: false }), [{ text: '"It\'s' }],
      '<p class="opening"><span class="initial">&quot;I</span>t\'s</p>'],
  ])('writes the opening paragraph with %s', (_, look, runs, html) => {
    const { sections } = renderBookSections(documentOf([chapter('One'), { type: 'paragraph', runs, align: 'center' }, para('Next')]), look);
    expect(sections[0]?.html.split('\n')[2]).toBe(html);
  });

  it('does not treat a paragraph after a picture as the opening one', () => {
    const { sections } = renderBookSections(documentOf([chapter('One'), { type: 'image', name: 'a.png', alt: 'A "map"', placement: 'wrapLeft' }, para('Next')]), DEFAULT_LOOK);
    expect(sections[0]?.html).toContain('<div class="figure wrap-left"><img src="images/a.png" alt="A &quot;map&quot;" style="width: 35%"/></div>\n<p>Next</p>');
  });

  it('writes every block and escapes hostile text', () => {
    const { sections } = renderBookSections(documentOf([
      chapter('<One>', 'Sub & co'), para('first'),
      { type: 'paragraph', runs: [{ text: 'x<script>\u0001' }], align: 'right' },
      { type: 'sceneBreak', text: '#' },
      { type: 'heading', level: 9, runs: [{ text: 'h' }] },
      { type: 'quote', paragraphs: [{ runs: [{ text: 'q' }], align: 'center' }, { runs: [{ text: 'r' }] }] },
      { type: 'verse', lines: [[{ text: 'a' }], [{ text: 'b' }]] },
      { type: 'list', ordered: true, items: [[{ text: 'i' }]] },
    ]), lookWith({ ornamentPosition: 'above', ornament: 'rule' }, { sceneBreak: { ornament: 'none', gapEm: 1.2 } }));
    expect(sections[0]?.html).toBe([
      '<hr class="chapter-ornament ornament-rule" aria-hidden="true"/>',
      '<h2 class="chapter" style="font-size: min(1.67em, (80vw - 2em) / 3.95)">&lt;One&gt;</h2>',
      '<p class="chapter-sub">Sub &amp; co</p>',
      '<p class="opening"><span class="initial">f</span>irst</p>',
      '<p style="text-align: right; text-indent: 0">x&lt;script&gt;</p>',
      '<p class="break" role="separator">&#160;</p>',
      '<h6>h</h6>',
      '<blockquote><p style="text-align: center; text-indent: 0">q</p><p>r</p></blockquote>',
      '<p class="verse">a<br/>b</p>',
      '<ol><li>i</li></ol>',
      '',
    ].join('\n'));
  });
});

describe('display titles', () => {
  const literary = bookTheme('literary').style;
  const headings = (look: Look) =>
    renderBookSections(documentOf([
      { type: 'titlePage', title: 'Imported manuscript', author: '' },
      { type: 'matterBreak', title: 'Acknowledgements', kind: null },
      { type: 'partBreak', text: 'Part the first' },
      chapter('Incomprehensibilities'),
      chapter(''),
    ], 'Imported manuscript'), look).sections.map((s) => s.html.split('\n').find((line) => /^<h[12]/.test(line)));

  it('sizes each heading by its longest word, in its own face, case and size, capped at the look\'s size', () => {
    expect(headings(literary)).toEqual([
      // Baskerville capitals with 0.08em spacing: MANUSCRIPT is 10 × 0.96em
      '<h1 class="book-title" style="font-size: min(2.91em, (80vw - 2em) / 9.6)">Imported manuscript</h1>',
      '<h2 class="matter" style="font-size: min(1.5em, (80vw - 2em) / 15.36)">Acknowledgements</h2>',
      '<h1 class="part" style="font-size: min(2.36em, (80vw - 2em) / 4.8)">Part the first</h1>',
      '<h2 class="chapter" style="font-size: min(1.64em, (80vw - 2em) / 20.16)">Incomprehensibilities</h2>',
      // An empty heading has no word to fit.
      '<h2 class="chapter"></h2>',
    ]);
    // In title case small letters count narrower than capitals.
    expect(headings(bookTheme('modern').style)[3]).toBe('<h2 class="chapter" style="font-size: min(2em, (80vw - 2em) / 12.55)">Incomprehensibilities</h2>');
  });

  it.each(['classic', 'modern', 'literary', 'fantasy', 'scifi', 'thriller', 'romance'])('lets every display title of the %s theme wrap, never holding a word on one line', (theme) => {
    const rules = bookStylesheet(bookTheme(theme).style).split('\n');
    for (const selector of ['h1.book-title', 'h1.part', 'h2.chapter', 'h2.matter']) {
      expect(rules.find((rule) => rule.startsWith(`${selector} {`))).toMatch(/overflow-wrap: break-word;[^}]*}$/);
    }
    expect(rules.join('\n')).not.toMatch(/white-space|nowrap/);
  });
});

describe('runs, caps and ornaments', () => {
  it.each([
    [{ text: 'a&b', bold: true, italic: true, strike: true, href: 'https://x.org/a b?c="d"' }, '<a href="https://x.org/a%20b?c=%22d%22"><strong><em><s>a&amp;b</s></em></strong></a>'],
    [{ text: '', break: true }, '<br/>'],
  ] as [Run, string][])('runHtml of %j', (run, html) => {
    expect(runHtml(run)).toBe(html);
  });

  it.each([
    [[{ text: '  ' }, { text: '\u00ABOui', bold: true }], { cap: '\u00ABO', rest: [{ text: '  ' }, { text: 'ui', bold: true }] }],
    [[{ text: 'A' }, { text: 'nd' }], { cap: 'A', rest: [{ text: 'nd' }] }],
    [[{ text: 'E\u0301te' }], { cap: 'E\u0301', rest: [{ text: 'te' }] }],
    [[{ text: '— no' }], null],
    [[{ text: '...' }], null],
  ] as [Run[], unknown][])('splitDropCap of %j', (runs, split) => {
    expect(splitDropCap(runs)).toEqual(split);
  });

  it.each([
    ['rule', 'break', 'separator', '<hr class="break ornament-rule"/>'],
    ['rule', 'chapter-ornament', 'decoration', '<hr class="chapter-ornament ornament-rule" aria-hidden="true"/>'],
    ['none', 'break', 'separator', ''],
    ['classicBand', 'break', 'separator', ''],
    ['fleuron', 'break', 'separator', '<p class="break" role="separator">\u2766</p>'],
    ['diamond', 'part-ornament', 'decoration', '<p class="part-ornament" aria-hidden="true">\u25C6</p>'],
  ] as const)('ornamentHtml(%s, %s) as a %s', (id, className, role, html) => {
    expect(ornamentHtml(id, className, role)).toBe(html);
  });
});

describe('the stylesheet', () => {
  it.each([
    ['a raised cap of 2 lines at 1.7', lookWith({ dropCap: 'raised', dropCapLines: 2 }, { body: { ...DEFAULT_LOOK.body, lineHeight: 1.7 } }),
      '.initial { font-family: "EB Garamond", Garamond, Georgia, serif; font-size: 3.40em; line-height: 0.85; vertical-align: baseline; padding-right: 0.04em; }'],
    ['the classic sunken cap', DEFAULT_LOOK,
      '.initial { float: left; font-family: "EB Garamond", Garamond, Georgia, serif; font-size: 4.50em; line-height: 0.85; padding-right: 0.06em; margin-top: 0.02em; }'],
  ])('sizes %s', (_, look, rule) => {
    expect(bookStylesheet(look).split('\n').at(-1)).toBe(rule);
  });

  it('writes the look\'s faces, sizes and cases, and no initial without drop caps', () => {
    const css = bookStylesheet(bookTheme('modern').style);
    expect(css).toContain('body { font-family: Literata, Georgia, serif; font-size: 1em; line-height: 1.65; margin: 0 1em; }');
    expect(css).toContain('p { margin: 0 0 0.85em; text-indent: 0em; text-align: left; }');
    expect(css).toContain('h2.chapter { font-family: Inter, system-ui, sans-serif; font-size: 2em; text-align: left;');
    expect(bookStylesheet(DEFAULT_LOOK)).toContain('font-size: 1.67em; font-variant: small-caps; letter-spacing: 0.06em; text-align: center;');
    expect(css).not.toContain('.initial');
  });

  it('lists the font files and their rules face by face, Latin last', () => {
    const look = normalizeLook({ body: { fontId: 'literata' }, chapter: { fontId: 'oswald', dropCap: 'none' } });
    expect(fontFilesOfLook(look, ['latin'])).toEqual([
      'literata-400-normal.woff2', 'literata-400-italic.woff2', 'literata-700-normal.woff2', 'literata-700-italic.woff2',
      'oswald-400-normal.woff2', 'oswald-700-normal.woff2', 'eb-garamond-400-normal.woff2', 'eb-garamond-400-italic.woff2',
      'eb-garamond-700-normal.woff2', 'eb-garamond-700-italic.woff2',
    ]);
    // Oswald has no Greek.
    const upright = (file: string) => file.startsWith('oswald') || (file.startsWith('literata') && file.includes('400-normal'));
    expect(fontFilesOfLook(look, ['latin', 'latin-ext', 'greek']).filter(upright)).toEqual([
      'literata-latin-ext-400-normal.woff2', 'literata-greek-400-normal.woff2', 'literata-400-normal.woff2',
      'oswald-latin-ext-400-normal.woff2', 'oswald-400-normal.woff2', 'oswald-latin-ext-700-normal.woff2', 'oswald-700-normal.woff2',
    ]);
    const rules = fontFaceRules(look, 'fonts/', ['latin', 'cyrillic']).split('\n');
    expect(rules[8]).toBe(
      `@font-face { font-family: "Oswald"; font-style: normal; font-weight: 400; font-display: swap; src: url("fonts/oswald-cyrillic-400-normal.woff2") format("woff2"); unicode-range: ${FONT_SUBSET_RANGES.cyrillic}; }`,
    );
    expect(rules[9]).toContain('src: url("fonts/oswald-400-normal.woff2") format("woff2"); unicode-range: U+0000-00FF,');
  });

  it.each([
    ['English', 'Plain words, “quoted” — and…', ['latin', 'latin-ext']],
    ['Polish', 'Łódź & <Nights>', ['latin', 'latin-ext']],
    ['Vietnamese', 'Hà Nội', ['latin', 'latin-ext', 'vietnamese']],
    ['Greek', 'Ἀθῆναι, Αθήνα', ['latin', 'latin-ext', 'greek', 'greek-ext']],
    ['Russian and Ukrainian', 'Москва, Київ, ґ', ['latin', 'latin-ext', 'cyrillic']],
    ['Old Church Slavonic', 'ѣ', ['latin', 'latin-ext', 'cyrillic-ext']],
  ] as const)('gives a text in %s the subsets it needs', (_, text, subsets) => {
    expect(textSubsets(text)).toEqual(subsets);
  });
});
