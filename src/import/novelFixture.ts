// A generated novel in Word and Markdown form: chapters headed in the ways
// manuscripts head them, scenes cut by scene breaks, prose with emphasis.

import { makeDocx, para } from './docxFixture';
import { numberToWords, toRoman } from '../publishing/numbering';

const VOCABULARY = (
  'the of and to a in was he she it that his her with as had for on at by not be from but they this were ' +
  'harbour storm tide rope sail deck rain wind night morning bell door stair window lantern river field'
).split(' ');

export interface Novel {
  /** Chapter titles as the import should find them. */
  titles: string[];
  /** Words of prose in all. */
  words: number;
  markdown: string;
  /** The body of the Word document, with its styles. */
  docxBody: string;
}

function chapterTitle(n: number): string {
  const forms = [`Chapter ${String(n)}`, `CHAPTER ${toRoman(n)}`, `Chapter ${numberToWords(n)}`];
  return forms[n % forms.length] ?? '';
}

function sentence(seed: number, words: number): string {
  const picked = Array.from({ length: words }, (_, i) => VOCABULARY[(seed * 7 + i * 13) % VOCABULARY.length] ?? '');
  const text = picked.join(' ');
  return `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
}

export function generateNovel(chapters: number, scenesPerChapter: number, wordsPerScene: number): Novel {
  const titles: string[] = [];
  const md: string[] = ['The Long Harbour', '', 'by Ann Lee', ''];
  const docx: string[] = [para('The Long Harbour', { style: 'Title' }), para('by Ann Lee')];
  let words = 0;
  for (let c = 1; c <= chapters; c += 1) {
    const title = chapterTitle(c);
    titles.push(title);
    md.push(`# ${title}`, '');
    docx.push(para(title, { style: 'Heading1' }));
    for (let s = 0; s < scenesPerChapter; s += 1) {
      if (s > 0) { md.push('* * *', ''); docx.push(para('* * *', { props: '<w:jc w:val="center"/>' })); }
      // Paragraphs of 50 words; each scene opens on a word in italics.
      for (let left = wordsPerScene, p = 0; left > 0; left -= 50, p += 1) {
        const count = Math.min(50, left);
        words += count;
        if (p === 0) {
          const rest = sentence(c * 1000 + s * 10, count - 1);
          md.push(`*Then* ${rest}`, '');
          docx.push(`<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>Then</w:t></w:r><w:r><w:t xml:space="preserve"> ${rest}</w:t></w:r></w:p>`);
        } else {
          const text = sentence(c * 1000 + s * 10 + p, count);
          md.push(text, '');
          docx.push(para(text));
        }
      }
    }
  }
  return { titles, words, markdown: md.join('\n'), docxBody: docx.join('') };
}

export const NOVEL_STYLES = { Title: 'Title', Heading1: 'heading 1' };

export async function novelDocx(novel: Novel): Promise<Uint8Array> {
  return makeDocx(novel.docxBody, { styles: NOVEL_STYLES });
}
