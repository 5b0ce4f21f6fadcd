// Verse: lines of poetry or song kept together as one block, each line ended
// by a hard break rather than a new paragraph.

import { Node, mergeAttributes } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    verse: {
      /** Verse back to paragraphs when the selection is all verse; else its text blocks become verse. */
      toggleVerse: () => ReturnType;
    };
  }
}

export const Verse = Node.create({
  name: 'verse',
  group: 'block',
  content: 'inline*',
  defining: true,

  parseHTML() {
    return [{ tag: 'p.verse' }, { tag: 'div.verse' }];
  },

  renderHTML({ HTMLAttributes }) {
    return ['p', mergeAttributes({ class: 'verse' }, HTMLAttributes), 0];
  },

  addCommands() {
    return {
      toggleVerse:
        () =>
        ({ state, commands }) => {
          const { from, to } = state.selection;
          const blocks: string[] = [];
          state.doc.nodesBetween(from, to, (node) => {
            if (node.isTextblock) blocks.push(node.type.name);
            return !node.isTextblock;
          });
          return blocks.every((name) => name === this.name) ? commands.setNode('paragraph') : commands.setNode(this.name);
        },
    };
  },

  addKeyboardShortcuts() {
    return {
      'Mod-Alt-v': () => this.editor.commands.toggleVerse(),
      Enter: () => {
        const { state, view } = this.editor;
        const { selection, schema } = state;
        const { $from } = selection;
        const paragraph = schema.nodes.paragraph;
        const hardBreak = schema.nodes.hardBreak;
        if ($from.parent.type !== this.type || !paragraph || !hardBreak) return false;
        const verse = $from.parent;
        const atEnd = selection.empty && $from.parentOffset === verse.content.size;
        if (atEnd && verse.lastChild?.type.name === 'hardBreak') {
          // A second Enter at the end of a verse leaves it for a new paragraph,
          // or for the empty one that already follows it.
          const tr = state.tr.delete($from.pos - 1, $from.pos);
          const after = tr.mapping.map($from.after());
          const next = tr.doc.nodeAt(after);
          if (next?.type !== paragraph || next.content.size > 0) tr.insert(after, paragraph.create());
          tr.setSelection(TextSelection.create(tr.doc, after + 1)).scrollIntoView();
          view.dispatch(tr);
          return true;
        }
        view.dispatch(state.tr.replaceSelectionWith(hardBreak.create()).scrollIntoView());
        return true;
      },
    };
  },
});
