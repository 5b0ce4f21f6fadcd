// A run of text linked to a story-bible entry. Text typed at either edge is
// not part of the link, and a mention carries no other mark: setting one
// removes bold, links and the rest, and none can be set on it.

import { Mark, mergeAttributes } from '@tiptap/core';

export const Mention = Mark.create({
  name: 'mention',
  inclusive: false,
  excludes: '_',

  addAttributes() {
    return {
      entityId: {
        default: null,
        parseHTML: (element) => element.getAttribute('data-entity-id'),
        renderHTML: (attrs: { entityId?: string | null }) => (attrs.entityId ? { 'data-entity-id': attrs.entityId } : {}),
      },
      entityType: {
        default: null,
        parseHTML: (element) => element.getAttribute('data-entity-type'),
        renderHTML: (attrs: { entityType?: string | null }) =>
          attrs.entityType ? { 'data-entity-type': attrs.entityType } : {},
      },
    };
  },

  parseHTML() {
    return [{ tag: 'span[data-entity-id]' }];
  },

  renderHTML({ HTMLAttributes }) {
    return ['span', mergeAttributes({ class: 'mention' }, HTMLAttributes), 0];
  },
});
