import { describe, expect, it } from 'vitest';

import { markdownInline } from './markdownInline';
import { CODE_WARNING, readMarkdownManuscript } from './readMarkdownManuscript';
import { importManuscriptBytes } from './readManuscript';
import { spaceRunsMarkdown } from './spaceRunsFixture';
import { WRAPPED_LINE, shortParagraphs, wrappedParagraph } from './wrappedLinesFixture';

const read = (text: string) => readMarkdownManuscript(new TextEncoder().encode(text));
const shape = (text: string) => read(text).paragraphs.map((p) => [p.styleName ?? '', p.html]);

describe('readMarkdownManuscript', () => {
  it.each([
    ['a line underlined with =', 'Title\n=====\n', [['Heading 1', 'Title']]],
    ['the underline under two gathered lines', 'One\nTwo\n===\n', [['', 'One Two ===']]],
    ['a line underlined with -', 'Part\n--\n', [['Heading 2', 'Part']]],
    ['hash headings by level', '# A\n### B\n#### C #\n', [['Heading 1', 'A'], ['Heading 2', 'B'], ['Heading 4', 'C #']]],
    ['spaced asterisks between blank lines', 'Before.\n\n* * *\n\nAfter.\n', [['', 'Before.'], ['', '* * *'], ['', 'After.']]],
    ['any count of spaced asterisks', '* * * * *\n', [['', '* * * * *']]],
    ['bullet and numbered items', 'Text\n- one\n2. two\n', [['', 'Text'], ['', '<li>one</li>'], ['', '<li data-ordered="1">two</li>']]],
    ['a hard break inside, not at the end', 'One  \nTwo  \n', [['', 'One<br> Two']]],
    ['front matter at the very top', '---\ntitle: X\n---\nBody\n', [['', 'Body']]],
    ['quoted lines joining the paragraph', '> Said\n> twice\n>\nNext\n', [['', 'Said twice'], ['', 'Next']]],
    ['a title heading over a line in italics', '# The Book\n\n*A novel*\n\nText\n', [['', 'The Book'], ['', '<em>A novel</em>'], ['', 'Text']]],
    ['CR LF line ends and a byte-order mark', '\ufeffOne\r\n\r\nTwo\r', [['', 'One'], ['', 'Two']]],
    // Escaped, a line that would open a block is an ordinary line; "\#" is the scene break "#".
    ['escaped block marks', '\\#\n\n\\# Not a heading\n\n1990\\. Year\n\n\\- a\n\n\\> b\n\n\\---\n\n\\`\\`\\`\n', [['', '#'], ['', '# Not a heading'], ['', '1990. Year'], ['', '- a'], ['', '&gt; b'], ['', '---'], ['', '```']]],
    ['an escaped hash closing a heading', '## Chapter \\#\n', [['Heading 2', 'Chapter #']]],
    ['a backslash line break, not at the end', 'One\\\n\\\nTwo\\\n', [['', 'One<br> <br> Two\\']]],
    ['an escaped backslash ending a line', 'One\\\\\nTwo\n', [['', 'One\\ Two']]],
  ])('%s', (_name, text, expected) => {
    expect(shape(text)).toEqual(expected);
  });

  // Marks are read over the whole paragraph, as a text editor's wrapped lines
  // leave it; a blank line still ends a paragraph, and with it any mark.
  it.each([
    ['emphasis over one line end', 'as to its _being\ncreated_."\n', [['', 'as to its <em>being created</em>.&quot;']]],
    ['strong, strike and stars over several', '**a\nb\nc** and ~~d\ne~~ and *f\ng\nh*\n', [['', '<strong>a b c</strong> and <del>d e</del> and <em>f g h</em>']]],
    ['emphasis over a line break', 'one *two  \nthree*\n', [['', 'one <em>two<br> three</em>']]],
    ['emphasis over a quoted line end', '> said _so\n> quietly_\n', [['', 'said <em>so quietly</em>']]],
    ['underscores inside words', 'snake_case\nname_x\n', [['', 'snake_case name_x']]],
    ['a mark before a line end', 'two *\nthree* and _\nfour_\n', [['', 'two * three* and _ four_']]],
    ['escaped marks', '\\*one\ntwo\\* \\_a\nb\\_\n', [['', '*one two* _a b_']]],
    ['a blank line between the marks', '*one\n\ntwo*\n', [['', '*one'], ['', 'two*']]],
    ['a heading between the marks', '_one\n# Two\nthree_\n', [['', '_one'], ['Heading 1', 'Two'], ['', 'three_']]],
  ])('marks across line ends: %s', (_name, text, expected) => {
    expect(shape(text)).toEqual(expected);
  });

  it('joins code lines into one paragraph and warns once', () => {
    const { paragraphs, warnings } = read('```\nlet a;\n\nlet b;\n```\n\n~~~\nmore\n~~~\n');
    expect(paragraphs.map((p) => p.text)).toEqual(['let a; let b;', 'more']);
    expect(warnings).toEqual([CODE_WARNING]);
  });

  it.each([
    ['**Chapter One**', true],
    ['**One** and **two**', true],
    ['****', false],
    ['# **Heading**', false],
  ])('bold for %s: %s', (text, bold) => {
    expect(read(text).paragraphs[0]?.bold ?? false).toBe(bold);
  });
});

describe('markdownInline', () => {
  it.each([
    ['He pressed <Enter> & waited', 'He pressed &lt;Enter&gt; &amp; waited', 'He pressed <Enter> & waited'],
    ['**bold *both* bold**', '<strong>bold <em>both</em> bold</strong>', 'bold both bold'],
    ['~~gone~~ and _slanted_', '<del>gone</del> and <em>slanted</em>', 'gone and slanted'],
    ['snake_case_name stays', 'snake_case_name stays', 'snake_case_name stays'],
    ['2 * 3 * 4', '2 * 3 * 4', '2 * 3 * 4'],
    ['\\*not em\\* and \\_nor\\_ this', '*not em* and _nor_ this', '*not em* and _nor_ this'],
    ['a \\ backslash', 'a \\ backslash', 'a \\ backslash'],
    // Every ASCII punctuation character can be escaped; the character is then plain text.
    ['Tom \\<Nights\\> \\& Jerry', 'Tom &lt;Nights&gt; &amp; Jerry', 'Tom <Nights> & Jerry'],
    ['\\[bracket\\] back\\\\slash \\# \\"q\\" \\!\\-\\.\\{\\}\\|', '[bracket] back\\slash # &quot;q&quot; !-.{}|', '[bracket] back\\slash # "q" !-.{}|'],
    ['\\<script\\>x\\</script\\>', '&lt;script&gt;x&lt;/script&gt;', '<script>x</script>'],
    ['*a \\* b* and \\~~kept\\~~', '<em>a * b</em> and ~~kept~~', 'a * b and ~~kept~~'],
    // Before anything but ASCII punctuation the backslash stays.
    ['C:\\Users\\ann \\é \\1 end\\', 'C:\\Users\\ann \\é \\1 end\\', 'C:\\Users\\ann \\é \\1 end\\'],
    // Character references: numeric, hexadecimal and named; one that names nothing stays.
    ['&amp; &#32;&#x2014;&#X2014; &lt;b&gt; &copy; &CounterClockwiseContourIntegral;', '&amp;  —— &lt;b&gt; © ∳', '&  —— <b> © ∳'],
    ['&nosuch; &amp &#; &#12345678; AT&T', '&amp;nosuch; &amp;amp &amp;#; &amp;#12345678; AT&amp;T', '&nosuch; &amp &#; &#12345678; AT&T'],
    ['&#0; &#xD800;', '\uFFFD \uFFFD', '\uFFFD \uFFFD'],
    // What a reference or an escape stands for is never markup.
    ['&#42;not em&#42; and \\&amp;', '*not em* and &amp;amp;', '*not em* and &amp;'],
    // The reader's own stand-ins, typed by the author, stay as typed.
    ['\uE0000\uE001 \\*', '\uE0000\uE001 *', '\uE0000\uE001 *'],
  ])('%s', (line, html, text) => {
    expect(markdownInline(line)).toEqual({ html, text });
  });
});

describe('long runs of white space', () => {
  it('reads lines with runs of spaces, tabs and dashes in their middle', async () => {
    const file = spaceRunsMarkdown(600_000);
    const { imported } = await importManuscriptBytes('markdown', file.bytes);
    const chapters = imported.parts.flatMap((p) => p.chapters);
    expect(chapters.map((c) => c.title)).toEqual(Array.from({ length: file.chapters }, (_, i) => `Chapter ${String(i + 1)}`));
    expect(chapters.flatMap((c) => c.scenes).reduce((n, s) => n + s.wordCount, 0)).toBe(file.words);
  });

  it('keeps a hard break after a run of trailing white space', () => {
    expect(shape(`One${' '.repeat(50_000)}\nTwo\n`)).toEqual([['', 'One<br> Two']]);
  });
});

// A manuscript wrapped by hand with no blank lines is one paragraph in
// Markdown, and its marks are read over all its lines. At this size a reader
// whose cost grows with the square of the paragraph would not finish.
describe('long paragraphs', () => {
  const SIZE = 2_000_000;
  it.each([
    ['wrapped lines', '', ''],
    ['a * that never closes', '*', ''],
    ['a ** that never closes', '**', ''],
    ['a _ that never closes', '_', ''],
    ['a ~~ that never closes', '~~', ''],
    ['a [ that never closes', '[', ''],
    ['a backquote that never closes', '`', ''],
    ['a line break after every line', '', '  '],
    ['a backslash line break after every line', '', '\\'],
  ])('reads 2 MB of %s as one paragraph', (_name, opener, lineEnd) => {
    const { markdown, text, lines } = wrappedParagraph(SIZE, opener, lineEnd);
    const { paragraphs } = read(markdown);
    expect(paragraphs.map((p) => p.text)).toEqual([text]);
    expect(paragraphs[0]?.html).toBe(`${opener}${Array.from({ length: lines }, () => WRAPPED_LINE).join(lineEnd === '' ? ' ' : '<br> ')}`);
  });

  it('reads 2 MB of one-line paragraphs', () => {
    const markdown = shortParagraphs(SIZE);
    expect(read(markdown).paragraphs.map((p) => p.text)).toEqual(markdown.trimEnd().split('\n\n'));
  });
});
