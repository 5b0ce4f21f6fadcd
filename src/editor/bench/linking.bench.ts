// Editor figures on a 20,000-word scene with 300 story-bible entries:
// "Find names in this scene" over the whole scene (budget 200 ms), the
// automatic-linking test run at every typed boundary, and the search
// highlighting's walk, which runs on every editor state. Figures are
// printed, never checked.

import { getSchema } from '@tiptap/core';
import { Node as PmNode } from '@tiptap/pm/model';
import StarterKit from '@tiptap/starter-kit';
import { bench, describe } from 'vitest';

import type { DocNode } from '../../data/content/parseDoc';
import { Mention } from '../extensions/mention';
import { linkNamesInDoc } from '../linkNamesInDoc';
import { matchPositions } from '../matchPositions';
import { matchTermAtEnd, mentionLookup } from '../mentionTerms';

const WORDS = 20_000;
const ENTRIES = 300;
const WORDS_PER_PARAGRAPH = 80;
const VOCABULARY = 'the of and to a in was he she it that his her with as had for on at by harbour storm tide rope sail deck rain wind night'.split(' ');

function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

const entries = Array.from({ length: ENTRIES }, (_, i) => ({
  id: `entry-${String(i)}`,
  type: 'character',
  name: `Name${String(i)} Surname${String(i)}`,
  aliases: [`Name${String(i)}`],
}));
const lookup = mentionLookup(entries);

function scene(): DocNode {
  const next = random(7);
  const paragraphs: DocNode[] = [];
  for (let p = 0; p < WORDS / WORDS_PER_PARAGRAPH; p += 1) {
    const words: string[] = [];
    for (let w = 0; w < WORDS_PER_PARAGRAPH; w += 1) {
      // About one word in forty names an entry.
      words.push(next() < 0.025 ? `Name${String(Math.floor(next() * ENTRIES))}` : (VOCABULARY[Math.floor(next() * VOCABULARY.length)] ?? 'sea'));
    }
    paragraphs.push({ type: 'paragraph', content: [{ type: 'text', text: `${words.join(' ')}.` }] });
  }
  return { type: 'doc', content: paragraphs };
}

const doc = scene();
const pmDoc = PmNode.fromJSON(getSchema([StarterKit, Mention]), doc);
const typed = 'and then she turned to Name299 Surname299';

describe('editor on a 20,000-word scene with 300 entries', () => {
  bench('Find names in this scene', () => {
    linkNamesInDoc(doc, lookup);
  });
  bench('the linking test at one typed boundary', () => {
    matchTermAtEnd(typed, lookup);
  });
  bench('the search highlighting walk ("the")', () => {
    matchPositions(pmDoc, /\bthe\b/gi);
  });
});
