// For tests: an editor built as the pane builds it, with no pane around it.

import { Editor } from '@tiptap/core';

import { editorExtensions } from './editorExtensions';

export function paneEditor(documentId = 'S1'): Editor {
  const extensions = editorExtensions({
    getRoot: () => null,
    getDocumentId: () => documentId,
    isNote: () => false,
    openPicture: () => undefined,
    describeResolution: () => Promise.resolve(undefined),
  });
  return new Editor({ element: document.createElement('div'), extensions });
}
