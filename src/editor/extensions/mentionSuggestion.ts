// The popup that offers story-bible entries after "@". The pane supplies
// what it lists, how it is drawn and what choosing a row does.

import { Extension } from '@tiptap/core';
import { Suggestion, type SuggestionOptions } from '@tiptap/suggestion';

import type { MentionItem } from '../mentionPopup';

export interface MentionSuggestionOptions {
  suggestion: Omit<SuggestionOptions<MentionItem, MentionItem>, 'editor'>;
}

export const MentionSuggestion = Extension.create<MentionSuggestionOptions>({
  name: 'mentionSuggestion',

  addOptions() {
    return { suggestion: { char: '@', allowSpaces: false, startOfLine: false } };
  },

  addProseMirrorPlugins() {
    return [
      Suggestion<MentionItem, MentionItem>({
        char: '@',
        allowSpaces: false,
        startOfLine: false,
        ...this.options.suggestion,
        editor: this.editor,
      }),
    ];
  },
});
