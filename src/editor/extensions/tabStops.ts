// Tab characters keep their width only in the text blocks that hold one.
//
// The editor keeps every space as typed, and WebKit then measures text with
// tab stops on: it shapes each word afresh instead of taking its width from
// its cache, which made laying out a long scene about seven times slower
// (changing the links of a few hundred paragraphs at once took a quarter of
// a second). With the tab size at zero that cost is gone, so the text is
// drawn with no tab stops, and the blocks that hold a tab are marked to have
// them back. The marks are kept from step to step: only the blocks a step
// changed are looked at again.

import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

import { changedBlocks } from '../changedBlocks';
import type { DocRange } from '../matchPositions';

export const TAB_BLOCK_CLASS = 'keeps-tabs';

export const tabStopsKey = new PluginKey<DecorationSet>('tabStops');

function tabBlocks(doc: PmNode, { from, to }: DocRange): Decoration[] {
  const marked: Decoration[] = [];
  doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isTextblock) return true;
    if (node.textContent.includes('\t')) marked.push(Decoration.node(pos, pos + node.nodeSize, { class: TAB_BLOCK_CLASS }));
    return false;
  });
  return marked;
}

export const TabStops = Extension.create({
  name: 'tabStops',

  addProseMirrorPlugins() {
    return [
      new Plugin<DecorationSet>({
        key: tabStopsKey,
        state: {
          init: (_config, { doc }) => DecorationSet.create(doc, tabBlocks(doc, { from: 0, to: doc.content.size })),
          apply(tr, set) {
            const change = tr.docChanged ? changedBlocks(tr) : undefined;
            if (!change) return set;
            const { from, to } = change.blocks;
            const mapped = set.map(change.map, tr.doc);
            const stale = mapped.find(from, to).filter((d) => d.from >= from && d.to <= to);
            return mapped.remove(stale).add(tr.doc, tabBlocks(tr.doc, change.blocks));
          },
        },
        props: {
          decorations: (state) => tabStopsKey.getState(state) ?? null,
        },
      }),
    ];
  },
});
