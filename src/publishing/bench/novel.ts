// A generated novel for the export benchmarks: 3 parts, 30 chapters and 300
// scenes of 500 words (150,000 in all), with ten pictures along the way.

import type { Manuscript, Scene } from '../../data/records';
import { bookOf, doc, image, p, text } from '../testBook';

const VOCABULARY = (
  'the of and to a in was he she it that his her with as had for on at by not be from but they this were which ' +
  'harbour storm tide rope sail deck rain wind night morning bell door stair window quiet sudden cold bright'
).split(' ');

function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

export const PICTURES = Array.from({ length: 10 }, (_, i) => `picture-${String(i)}.png`);

export function novel(): Manuscript {
  const next = random(7);
  const word = () => VOCABULARY[Math.floor(next() * VOCABULARY.length)] ?? 'sea';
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

export function sceneCount(book: Manuscript): number {
  return book.parts.flatMap((part) => part.chapters.flatMap((chapter): Scene[] => chapter.scenes)).length;
}
