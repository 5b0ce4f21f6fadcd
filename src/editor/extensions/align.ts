// Centred and ranged-right paragraphs. Only paragraphs carry the attribute:
// headings and verse keep the book's own alignment.

import { Extension } from '@tiptap/core';

export type Alignment = 'center' | 'right';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    align: {
      /** Sets the paragraphs' alignment, or clears it when they already have it. */
      toggleAlign: (value: Alignment) => ReturnType;
    };
  }
}

function readAlign(element: HTMLElement): Alignment | null {
  const value = element.style.textAlign;
  return value === 'center' || value === 'right' ? value : null;
}

export const Align = Extension.create({
  name: 'align',

  addGlobalAttributes() {
    return [
      {
        types: ['paragraph'],
        attributes: {
          align: {
            default: null,
            parseHTML: readAlign,
            renderHTML: (attrs: { align?: Alignment | null }) =>
              attrs.align ? { style: `text-align: ${attrs.align}` } : {},
          },
        },
      },
    ];
  },

  addCommands() {
    return {
      toggleAlign:
        (value) =>
        ({ state, tr, dispatch }) => {
          const { from, to } = state.selection;
          const paragraphs: { pos: number; align: unknown }[] = [];
          state.doc.nodesBetween(from, to, (node, pos) => {
            if (node.type.name === 'paragraph') paragraphs.push({ pos, align: node.attrs.align });
            return !node.isTextblock;
          });
          if (paragraphs.length === 0) return false;
          const next = paragraphs.every((p) => p.align === value) ? null : value;
          if (dispatch) for (const p of paragraphs) tr.setNodeAttribute(p.pos, 'align', next);
          return true;
        },
    };
  },
});
