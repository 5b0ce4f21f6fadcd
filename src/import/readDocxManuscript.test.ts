import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';

import { IMAGE_TYPE, listItem, makeDocx, para, picture, styleChain, styledRun, stylesPart } from './docxFixture';
import { openDocxArchive, TOO_LARGE_INFLATED } from './docxArchive';
import {
  COMMENTS_WARNING,
  IMAGES_WARNING,
  LIST_LEVELS_WARNING,
  NOTES_WARNING,
  TABLES_WARNING,
  TRACKED_CHANGES_MESSAGE,
  UNREADABLE_DOCUMENT,
  readDocxManuscript,
} from './readDocxManuscript';

const STYLES = { Heading1: 'heading 1', Heading2: 'heading 2', Title: 'Title' };
const CENTRE = '<w:jc w:val="center"/>';
const PAGE_BREAK_BEFORE = '<w:pageBreakBefore/>';
const PAGE_BREAK_RUN = '<w:r><w:br w:type="page"/></w:r>';

async function read(body: string, parts = {}) {
  return readDocxManuscript(await makeDocx(body, { styles: STYLES, ...parts }));
}

function textBox(text: string): string {
  // A text box as Word writes it: once for new readers, once as a fallback.
  const inner = para(text);
  return (
    `<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wps:txbx><w:txbxContent>${inner}</w:txbxContent></wps:txbx></w:drawing></mc:Choice>` +
    `<mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>${inner}</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>`
  );
}

/** The fixture's styles part with a style "Quiet" based on "Emphasis" and setting nothing itself. */
async function withBasedOnStyle(bytes: Uint8Array): Promise<Uint8Array> {
  const zip = await JSZip.loadAsync(bytes);
  const styles = (await zip.file('word/styles.xml')?.async('string')) ?? '';
  const quiet = '<w:style w:type="character" w:styleId="Quiet"><w:name w:val="Quiet"/><w:basedOn w:val="Emphasis"/></w:style>';
  zip.file('word/styles.xml', styles.replace('</w:styles>', `${quiet}</w:styles>`));
  return zip.generateAsync({ type: 'uint8array' });
}

const MEDIA = { rels: [`<Relationship Id="rIdImg" Type="${IMAGE_TYPE}" Target="media/a.png"/>`], files: { 'word/media/a.png': new Uint8Array([137, 80, 78, 71]) } };

describe('readDocxManuscript', () => {
  it.each([
    ['a white-space-only paragraph', para('   ')],
    ['an empty paragraph', '<w:p/>'],
    ['a picture on its own', `<w:p>${picture('rIdImg')}</w:p>`],
    ['a text box', textBox('Boxed words')],
  ])('keeps each paragraph’s facts with it after %s', async (_name, intruder) => {
    const body =
      para('Chapter One', { style: 'Heading1' }) +
      intruder +
      para('Centred line', { props: CENTRE }) +
      para('Bold line', { bold: true }) +
      para('Plain prose after them.', { props: PAGE_BREAK_BEFORE });
    const { paragraphs } = await read(body, MEDIA);
    const byText = (t: string) => paragraphs.find((p) => p.text === t);
    expect(byText('Chapter One')).toMatchObject({ styleName: 'heading 1', alignment: undefined, bold: false });
    expect(byText('Centred line')).toMatchObject({ styleName: undefined, alignment: 'center', bold: false, pageBreakBefore: false });
    expect(byText('Bold line')).toMatchObject({ alignment: undefined, bold: true, pageBreakBefore: false });
    expect(byText('Plain prose after them.')).toMatchObject({ alignment: undefined, bold: false, pageBreakBefore: true });
  });

  it.each([
    ['a page break alone in an empty paragraph moves to the next text', para('One.') + `<w:p>${PAGE_BREAK_RUN}</w:p>` + para('Two.'), [false, true]],
    ['a page break at the end of a line starts the next paragraph', `<w:p><w:r><w:t>One.</w:t></w:r>${PAGE_BREAK_RUN}</w:p>` + para('Two.'), [false, true]],
    ['a page-break-before property starts its own paragraph', para('One.') + para('Two.', { props: PAGE_BREAK_BEFORE }), [false, true]],
    ['a page-break-before switched off is no break', para('One.') + para('Two.', { props: '<w:pageBreakBefore w:val="0"/>' }), [false, false]],
    ['where Word last wrapped a page is no break', para('One.') + '<w:p><w:r><w:lastRenderedPageBreak/><w:t>Two.</w:t></w:r></w:p>', [false, false]],
    ['a page break before a line’s text starts that line', para('One.') + `<w:p>${PAGE_BREAK_RUN}<w:r><w:t>Two.</w:t></w:r></w:p>` + para('Three.'), [false, true, false]],
    ['a page break before the text in the same run starts that line', para('One.') + '<w:p><w:r><w:br w:type="page"/><w:t>Two.</w:t></w:r></w:p>' + para('Three.'), [false, true, false]],
    ['a break before a line’s text and one after it start both pages', `<w:p>${PAGE_BREAK_RUN}<w:r><w:t>One.</w:t></w:r>${PAGE_BREAK_RUN}</w:p>` + para('Two.'), [true, true]],
    ['a line break before a line’s text is no page break', para('One.') + '<w:p><w:r><w:br/></w:r><w:r><w:t>Two.</w:t></w:r></w:p>', [false, false]],
  ])('%s', async (_name, body, expected) => {
    const { paragraphs } = await read(body);
    expect(paragraphs.map((p) => p.pageBreakBefore)).toEqual(expected);
  });

  it('reads a heading whose page break opens it as one bold line on a new page, the short line under it apart', async () => {
    // As the program's own manuscript writes a chapter: the break is the heading's first run.
    const heading = `<w:p><w:pPr>${CENTRE}</w:pPr>${PAGE_BREAK_RUN}<w:r><w:rPr><w:b/></w:rPr><w:t>Chapter 2</w:t></w:r></w:p>`;
    const { paragraphs } = await read(para('Last words of the first.') + heading + para('Short opening.'));
    expect(paragraphs.map((p) => [p.text, p.pageBreakBefore, p.bold, p.alignment])).toEqual([
      ['Last words of the first.', false, false, undefined],
      ['Chapter 2', true, true, 'center'],
      ['Short opening.', false, false, undefined],
    ]);
  });

  it('is not bold when one run, even of white space, is not', async () => {
    const body = '<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Bold</w:t></w:r><w:r><w:t xml:space="preserve"> </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>words</w:t></w:r></w:p>';
    const { paragraphs } = await read(body);
    expect(paragraphs[0]?.bold).toBe(false);
  });

  it('refuses tracked changes, but not a field instruction', async () => {
    await expect(read(para('Kept') + '<w:p><w:ins w:id="1" w:author="A"><w:r><w:t>new</w:t></w:r></w:ins></w:p>')).rejects.toThrow(TRACKED_CHANGES_MESSAGE);
    await expect(read('<w:p><w:del w:id="1" w:author="A"><w:r><w:delText>old</w:delText></w:r></w:del></w:p>')).rejects.toThrow(TRACKED_CHANGES_MESSAGE);
    const field = '<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t>Text</w:t></w:r></w:p>';
    const { paragraphs } = await read(field);
    expect(paragraphs.map((p) => p.text)).toEqual(['Text']);
  });

  it('warns once each, in order, about what it left out', async () => {
    const body =
      `<w:p>${picture('rIdImg')}<w:r><w:t>Seen</w:t></w:r><w:r><w:commentReference w:id="0"/></w:r></w:p>` +
      `<w:tbl><w:tblPr/><w:tr><w:tc>${para('Cell')}</w:tc></w:tr></w:tbl>` +
      `<w:p><w:pPr><w:numPr><w:ilvl w:val="1"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>Deep</w:t></w:r></w:p>` +
      '<w:p><w:r><w:t>Noted</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r></w:p>';
    const { paragraphs, warnings, notes } = await read(body, { ...MEDIA, footnotes: { '1': para('The source.') } });
    expect(warnings).toEqual([COMMENTS_WARNING, TABLES_WARNING, LIST_LEVELS_WARNING, IMAGES_WARNING, NOTES_WARNING]);
    expect(paragraphs.map((p) => p.text)).toEqual(['Seen', 'Cell', 'Deep', 'Noted']);
    expect(paragraphs[3]?.html).toBe('<p>Noted</p>');
    expect(notes).toEqual(['<p>1. The source.</p>']);
  });

  it('brings a numbered list nested in a bullet list to one level, each item keeping its facts', async () => {
    const body = listItem('Bread', '1', 0) + listItem('Flour', '1', 1) + listItem('Water', '1', 1) + listItem('Milk', '1', 0) + para('After the list.', { props: CENTRE });
    const { paragraphs, warnings } = await read(body, { numbering: { '1': ['bullet', 'decimal'] } });
    expect(paragraphs.map((p) => p.html)).toEqual([
      '<li>Bread</li>',
      '<li data-ordered="1">Flour</li>',
      '<li data-ordered="1">Water</li>',
      '<li>Milk</li>',
      '<p>After the list.</p>',
    ]);
    expect(paragraphs[4]?.alignment).toBe('center');
    expect(warnings).toEqual([LIST_LEVELS_WARNING]);
  });

  describe('character styles', () => {
    const characterStyles: Record<string, [string, string]> = {
      Emphasis: ['Emphasis', '<w:i/><w:iCs/>'],
      Strong: ['Strong', '<w:b/><w:bCs/>'],
      BookTitle: ['Book Title', '<w:b/><w:i/>'],
      Aside: ['Aside', '<w:i w:val="false"/><w:color w:val="777777"/>'],
      Whisper: ['Whisper', '<w:sz w:val="20"/>'],
      InternetLink: ['Internet Link', '<w:u w:val="single"/><w:color w:val="000080"/>'],
    };
    const line = (run: string) => `<w:p><w:r><w:t xml:space="preserve">Said </w:t></w:r>${run}</w:p>`;

    it.each([
      ['"Emphasis" as italic', styledRun('this', 'Emphasis'), '<p>Said <em>this</em></p>'],
      ['"Strong" as bold', styledRun('this', 'Strong'), '<p>Said <strong>this</strong></p>'],
      ['a style whose definition sets both', styledRun('this', 'BookTitle'), '<p>Said <strong><em>this</em></strong></p>'],
      ['a style based on one that sets italic as italic', styledRun('this', 'Quiet'), '<p>Said <em>this</em></p>'],
      ['"Emphasis" the file never defines as italic', styledRun('this', 'Emphasis'), '<p>Said <em>this</em></p>', {}],
    ])('brings in %s, without a warning', async (_name, run, html, defined: Record<string, [string, string]> = characterStyles) => {
      const bytes = await makeDocx(line(run), { characterStyles: defined });
      const { paragraphs, warnings } = await readDocxManuscript(run.includes('Quiet') ? await withBasedOnStyle(bytes) : bytes);
      expect(paragraphs[0]?.html).toBe(html);
      expect(warnings).toEqual([]);
    });

    it('takes a style that switches italic off as no italic, and names it as left out', async () => {
      const { paragraphs, warnings } = await read(line(styledRun('this', 'Aside')), { characterStyles });
      expect(paragraphs[0]?.html).toBe('<p>Said this</p>');
      expect(warnings).toEqual(['Some formatting did not come across, so its text came in plain: the character style “Aside”.']);
    });

    it('counts a line wholly in a bold style as bold', async () => {
      const { paragraphs } = await read(`<w:p>${styledRun('Chapter One', 'Strong')}</w:p>`, { characterStyles });
      expect(paragraphs[0]?.bold).toBe(true);
    });

    it('names the formatting it could not bring in, once each', async () => {
      const body =
        line(styledRun('a link', 'InternetLink')) +
        line(styledRun('smaller', 'Whisper')) +
        line(styledRun('again', 'Whisper')) +
        line('<w:r><w:rPr><w:u w:val="single"/></w:rPr><w:t>underlined</w:t></w:r>') +
        line('<w:r><w:rPr><w:smallCaps/></w:rPr><w:t>small</w:t></w:r>') +
        line('<w:r><w:rPr><w:u w:val="none"/><w:i/></w:rPr><w:t>plain italic</w:t></w:r>');
      const { paragraphs, warnings } = await read(body, { characterStyles });
      expect(paragraphs.map((p) => p.text)).toEqual(['Said a link', 'Said smaller', 'Said again', 'Said underlined', 'Said small', 'Said plain italic']);
      expect(warnings).toEqual([
        'Some formatting did not come across, so its text came in plain: underlining, small capitals, the character style “Internet Link” and the character style “Whisper”.',
      ]);
    });
  });

  it('names italic or bold that prose paragraphs take from their style, not a heading style\'s look', async () => {
    const styles: Record<string, string | [string, string]> = {
      Letter: ['Letter', '<w:i/>'],
      Heading1: ['heading 1', '<w:b/>'],
      Plain: 'Plain',
    };
    const body =
      para('Chapter One', { style: 'Heading1' }) + para('Dear Emma,', { style: 'Letter' }) + para('Yours, Anne.', { style: 'Letter' }) + para('She read it twice.', { style: 'Plain' });
    const { paragraphs, warnings } = await read(body, { styles });
    expect(paragraphs.map((p) => p.text)).toEqual(['Chapter One', 'Dear Emma,', 'Yours, Anne.', 'She read it twice.']);
    expect(warnings).toEqual(['Some formatting did not come across, so its text came in plain: italic from the paragraph style “Letter”.']);
  });

  it('does not warn about pictures for a style named after them', async () => {
    const { warnings } = await read(para('A caption', { style: 'ImageCaption' }), { styles: { ImageCaption: 'Image Caption' } });
    expect(warnings).toEqual([]);
  });

  it('keeps an escaped entity written as text', async () => {
    const { paragraphs } = await read(para('Type &amp;lt; for less-than &amp; more'));
    expect(paragraphs[0]?.text).toBe('Type &lt; for less-than & more');
  });

  describe('crafted files', () => {
    const twoRuns = `<w:p>${styledRun('deep', 'S9999')}${styledRun(' shallow', 'S100')}</w:p>`;
    it.each([
      [
        'a chain of 10,000 based-on styles',
        styleChain('character', 'S', 10_000, { 0: '<w:i/>', 5000: '<w:b/>' }),
        '<p><strong><em>deep</em></strong><em> shallow</em></p>',
      ],
      ['a loop of 10,000 based-on styles', styleChain('character', 'S', 10_000, { 7: '<w:b/>' }, true), '<p><strong>deep shallow</strong></p>'],
    ])('reads the marks of %s', async (_name, styles, html) => {
      const { paragraphs, warnings } = await readDocxManuscript(await makeDocx(twoRuns, { stylesXml: stylesPart(styles) }));
      expect(paragraphs.map((p) => p.html)).toEqual([html]);
      expect(warnings).toEqual([]);
    });

    // The converter's XML reader gives up on these with the engine's own
    // words ("Maximum call stack size exceeded"); the author reads the
    // import's sentence instead.
    it.each([
      [
        '20,000 style start tags that never close',
        makeDocx(para('Text'), { stylesXml: stylesPart('<w:style w:type="character" w:styleId="Open">'.repeat(20_000)) }),
      ],
      ['a paragraph nested 20,000 elements deep', makeDocx(`${'<w:customXml w:element="x">'.repeat(20_000)}${para('Deep')}${'</w:customXml>'.repeat(20_000)}`)],
    ])('fails with its own sentence for %s', async (_name, bytes) => {
      await expect(readDocxManuscript(await bytes)).rejects.toThrow(new Error(UNREADABLE_DOCUMENT));
    });
  });

  it('fails with the archive reader’s own message for a file that is no Word file', async () => {
    await expect(readDocxManuscript(new TextEncoder().encode('just some text'))).rejects.toThrow(/zip/i);
  });
});

describe('openDocxArchive', () => {
  it('refuses an archive whose parts inflate beyond the cap', async () => {
    const zip = new JSZip();
    zip.file('word/document.xml', 'x'.repeat(200_000));
    const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
    expect(bytes.length).toBeLessThan(10_000);
    await expect(openDocxArchive(bytes, 100_000)).rejects.toThrow(TOO_LARGE_INFLATED);
    await expect(openDocxArchive(bytes, 300_000)).resolves.toMatchObject({ documentXml: 'x'.repeat(200_000) });
  });
});
