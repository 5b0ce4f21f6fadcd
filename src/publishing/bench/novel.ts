// A generated novel for the export benchmarks: 3 parts, 30 chapters and 300
// scenes of 500 words (150,000 in all), with ten pictures along the way.

import type { Manuscript } from '../../data/records/records';
import { bookOf, doc, image, p, text } from '../testBook';

const VOCABULARY = (
  'the of and to a in was he she it that his her with as had for on at by not be from but they this were which ' +
  'harbour storm tide rope sail deck rain wind night morning bell door stair window quiet sudden cold bright'
).split(' ');

export const PICTURES = Array.from({ length: 10 }, (_, i) => `picture-${String(i)}.png`);

export function novel(): Manuscript {
  // Words picked by a fixed stride, so every run measures the same book.
  let at = 0;
  const word = () => VOCABULARY[(at = (at + 7919) % 104_729) % VOCABULARY.length] ?? 'sea';
  const scene = (index: number): string => {
    const paragraphs = Array.from({ length: 20 }, (_, i) => {
      const words = Array.from({ length: 25 }, word);
      return i % 5 === 0 ? p(text(words.slice(0, 5).join(' '), 'italic'), ` "${words.slice(5).join(' ')}," she said.`) : p(`${words.join(' ')}.`);
    });
    if (index % 30 === 0) paragraphs.splice(10, 0, image(PICTURES[index / 30] ?? 'x.png', 'A picture', 'half'));
    return doc(...paragraphs);
  };
  let index = 0;
  const book = bookOf(Array.from({ length: 3 }, (_, part) => ({
    title: `Part ${String(part + 1)}`,
    chapters: Array.from({ length: 10 }, (_, c) => ({
      title: `Chapter title ${String(part * 10 + c + 1)}`,
      scenes: Array.from({ length: 10 }, () => ({ content: scene(index++) })),
    })),
  })), 'The Bench Novel', 'Ann Author');
  return book;
}
