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

/**
 * The alignments a stored paragraph may carry into the page's style. The
 * attribute comes from stored content as it stands, so anything else (a
 * crafted value that closes the declaration and adds its own) is dropped.
 */
const CSS_ALIGNMENTS: ReadonlySet<unknown> = new Set(['left', 'center', 'right', 'justify']);

export function alignStyle(align: unknown): { style?: string } {
  return typeof align === 'string' && CSS_ALIGNMENTS.has(align) ? { style: `text-align: ${align}` } : {};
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
            renderHTML: (attrs: { align?: unknown }) => alignStyle(attrs.align),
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
