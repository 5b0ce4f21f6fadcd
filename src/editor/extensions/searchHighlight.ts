// Paints the matches of the current search. The pattern and the active
// match are read afresh on every editor state; the pane dispatches an empty
// step when the search changes outside the editor.

import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

import { forEachMatch } from '../matchPositions';

export interface SearchHighlightOptions {
  getPattern: () => RegExp | undefined;
  getActiveIndex: () => number;
}

export const searchHighlightKey = new PluginKey('searchHighlight');

export const SearchHighlight = Extension.create<SearchHighlightOptions>({
  name: 'searchHighlight',

  addOptions() {
    return { getPattern: () => undefined, getActiveIndex: () => -1 };
  },

  addProseMirrorPlugins() {
    const options = this.options;
    return [
      new Plugin({
        key: searchHighlightKey,
        props: {
          decorations(state) {
            const pattern = options.getPattern();
            if (!pattern) return null;
            const active = options.getActiveIndex();
            const decorations: Decoration[] = [];
            forEachMatch(state.doc, pattern, ({ from, to, index }) => {
              if (to > from) {
                decorations.push(Decoration.inline(from, to, { class: index === active ? 'search-hit is-active' : 'search-hit' }));
              }
            });
            return DecorationSet.create(state.doc, decorations);
          },
        },
      }),
    ];
  },
});
