// The prose of the spelling benchmarks: scenes of words drawn from the
// dictionary's own list, "the" as common as in English prose and one word in
// fifty mistyped, so a check has real work (thousands of distinct words) and
// real findings. Shared by the benchmark in Node and the one in the program.

import { serializeDoc, type DocNode } from '../../../data/content/parseDoc';

/** A small deterministic generator, so every run measures the same book. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

/** The plain lower-case stems of a Hunspell word list (its first line is a count). */
export function dictionaryStems(dicText: string): string[] {
  return dicText.split('\n').slice(1).map((line) => line.split('/')[0] ?? '').filter((w) => /^[a-z]{2,}$/.test(w));
}

export interface SpellingProse {
  /** A scene's content as the editor stores it, of `words` words. */
  scene(words: number): string;
  /** Every mistyped word written so far, in order, repeats included. */
  typos: string[];
}

export function spellingProse(stems: readonly string[], seed = 7): SpellingProse {
  const next = seededRandom(seed);
  const pick = () => stems[Math.floor(next() * stems.length)] ?? 'sea';
  // Two neighbouring letters swapped: the commonest slip.
  const mistype = (word: string) => {
    const at = Math.floor(next() * (word.length - 1));
    return word.slice(0, at) + (word[at + 1] ?? '') + (word[at] ?? '') + word.slice(at + 2);
  };
  const typos: string[] = [];
  const scene = (count: number) => {
    const words: string[] = [];
    for (let i = 0; i < count; i += 1) {
      if (next() < 0.06) words.push('the');
      else if (next() < 0.02) {
        const typo = mistype(pick());
        typos.push(typo);
        words.push(typo);
      } else words.push(pick());
    }
    const paragraphs: DocNode[] = [];
    for (let i = 0; i < words.length; i += 25) {
      paragraphs.push({ type: 'paragraph', content: [{ type: 'text', text: words.slice(i, i + 25).join(' ') + '.' }] });
    }
    return serializeDoc({ type: 'doc', content: paragraphs });
  };
  return { scene, typos };
}
