// Paints the matches of the current search. The pattern and the active
// match are read afresh on every editor state; the pane dispatches an empty
// step when the search changes outside the editor.
//
// On a long scene a common word has hundreds of matches: the highlighting
// is kept from step to step and only the text blocks a step changed are
// searched again, and the active match is found by a walk that stops there.

import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

import { changedBlocks } from '../changedBlocks';
import { matchAt, matchesOf, type DocRange } from '../matchPositions';

export interface SearchHighlightOptions {
  getPattern: () => RegExp | undefined;
  getActiveIndex: () => number;
}

interface Hits {
  pattern: RegExp | undefined;
  set: DecorationSet;
}

export const searchHighlightKey = new PluginKey<Hits>('searchHighlight');
const activeHitKey = new PluginKey('searchHighlightActive');

const samePattern = (a: RegExp | undefined, b: RegExp | undefined) => a?.source === b?.source && a?.flags === b?.flags;

function hitsIn(doc: PmNode, pattern: RegExp, range?: DocRange): Decoration[] {
  const hits: Decoration[] = [];
  for (const { from, to } of matchesOf(doc, pattern, range)) {
    if (to > from) hits.push(Decoration.inline(from, to, { class: 'search-hit' }));
  }
  return hits;
}

function allHits(doc: PmNode, pattern: RegExp | undefined): Hits {
  return { pattern, set: pattern ? DecorationSet.create(doc, hitsIn(doc, pattern)) : DecorationSet.empty };
}

/** The same search keeps its pattern object, so what is drawn from it can tell that nothing changed. */
function nextHits(tr: Transaction, hits: Hits, search: RegExp | undefined): Hits {
  if (!samePattern(search, hits.pattern)) return allHits(tr.doc, search);
  const pattern = hits.pattern;
  const change = pattern && tr.docChanged ? changedBlocks(tr) : undefined;
  if (!pattern || !change) return hits;
  const { from, to } = change.blocks;
  const set = hits.set.map(change.map, tr.doc);
  const stale = set.find(from, to).filter((d) => d.from >= from && d.to <= to);
  return { pattern, set: set.remove(stale).add(tr.doc, hitsIn(tr.doc, pattern, change.blocks)) };
}

export const SearchHighlight = Extension.create<SearchHighlightOptions>({
  name: 'searchHighlight',

  addOptions() {
    return { getPattern: () => undefined, getActiveIndex: () => -1 };
  },

  addProseMirrorPlugins() {
    const options = this.options;
    let active: { doc: PmNode; pattern: RegExp; index: number; set: DecorationSet | null } | undefined;
    return [
      new Plugin<Hits>({
        key: searchHighlightKey,
        state: {
          init: (_config, state) => allHits(state.doc, options.getPattern()),
          apply: (tr, hits) => nextHits(tr, hits, options.getPattern()),
        },
        props: {
          decorations: (state) => searchHighlightKey.getState(state)?.set ?? null,
        },
      }),
      // Drawn over the hit it marks: the two classes land on one element.
      new Plugin({
        key: activeHitKey,
        props: {
          decorations(state) {
            const pattern = searchHighlightKey.getState(state)?.pattern;
            const index = options.getActiveIndex();
            if (!pattern || index < 0) return null;
            if (active?.doc !== state.doc || active.pattern !== pattern || active.index !== index) {
              const match = matchAt(state.doc, pattern, index);
              const set =
                match && match.to > match.from
                  ? DecorationSet.create(state.doc, [Decoration.inline(match.from, match.to, { class: 'is-active' })])
                  : null;
              active = { doc: state.doc, pattern, index, set };
            }
            return active.set;
          },
        },
      }),
    ];
  },
});
