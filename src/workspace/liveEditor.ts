// The editor that has the keyboard, as the window's shortcuts need to see it:
// Ctrl+Z belongs to the editor while its own history has steps, and to the
// store's undo once it is empty. The editor registers itself while mounted.

export interface LiveEditor {
  /** How many steps the editor's own undo history holds. */
  undoDepth(): number;
}

let live: LiveEditor | undefined;

/** Sets the live editor; answers the function that unsets it (if still the same). */
export function setLiveEditor(editor: LiveEditor): () => void {
  live = editor;
  return () => {
    if (live === editor) live = undefined;
  };
}

export function liveEditor(): LiveEditor | undefined {
  return live;
}
