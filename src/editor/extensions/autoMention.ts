// Links a known name the moment the author types the character that ends
// it. The link is an input rule of its own, so Backspace right after it puts
// the text back as typed, unlinked. Registered after the typographic rules,
// it is tried before them: a quote typed right after a name links the name
// and stays straight.

import { Extension, InputRule, getTextContentFromNodes } from '@tiptap/core';
import type { MarkType } from '@tiptap/pm/model';
import type { Transaction } from '@tiptap/pm/state';

import { MENTION_RIGHT_BOUNDARY, matchTermAtEnd, type MentionLookup, type TermMatch } from '../mentionTerms';

export interface AutoMentionOptions {
  getLookup: () => MentionLookup;
  enabled: () => boolean;
}

const LINE_END = '\n';

function linkName(tr: Transaction, type: MarkType, from: number, to: number, term: TermMatch): void {
  tr.removeMark(from, to, type);
  tr.addMark(from, to, type.create({ entityId: term.entityId, entityType: term.entityType }));
  tr.removeStoredMark(type);
}

export const AutoMention = Extension.create<AutoMentionOptions>({
  name: 'autoMention',

  addOptions() {
    return { getLookup: () => ({ terms: [] }), enabled: () => true };
  },

  addInputRules() {
    const options = this.options;
    const editor = this.editor;
    return [
      new InputRule({
        find: (text) => {
          const typed = text.slice(-1);
          // Enter is handled by the key binding below, which lets Enter go on.
          if (typed === LINE_END || !MENTION_RIGHT_BOUNDARY.has(typed) || !options.enabled()) return null;
          const term = matchTermAtEnd(text.slice(0, -1), options.getLookup());
          return term ? { index: term.start, text: text.slice(term.start), data: { term } } : null;
        },
        handler: ({ state, range, match }) => {
          const term = match.data?.term as TermMatch | undefined;
          const type = editor.schema.marks.mention;
          if (!term || !type) return null;
          const nameEnd = range.from + term.text.length;
          linkName(state.tr, type, range.from, nameEnd, term);
          // The typed character stays as typed, outside the link.
          state.tr.removeMark(nameEnd, range.to, type);
          return undefined;
        },
      }),
    ];
  },

  addKeyboardShortcuts() {
    return {
      Enter: () => {
        const { view, schema } = this.editor;
        const { selection } = view.state;
        const $cursor = selection.empty ? selection.$from : undefined;
        const type = schema.marks.mention;
        if (!$cursor || !type || view.composing || !this.options.enabled()) return false;
        if ($cursor.parent.type.spec.code || $cursor.nodeBefore?.marks.some((m) => m.type.spec.code)) return false;
        const term = matchTermAtEnd(getTextContentFromNodes($cursor), this.options.getLookup());
        if (term) {
          const tr = view.state.tr;
          linkName(tr, type, $cursor.pos - term.text.length, $cursor.pos, term);
          view.dispatch(tr);
        }
        // Enter goes on to split the block, or to break the line in verse.
        return false;
      },
    };
  },
});
