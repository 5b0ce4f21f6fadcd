// Undo of merging a scene into the one before it.

import { mergeDocs } from '../content/parseDoc';
import type { Scene } from '../records/records';
import { splitSceneRecord } from '../operations/splitSceneRecord';

export interface MergeUndoState {
  previous: Pick<Scene, 'id' | 'content' | 'wordCount'>;
  merged: Pick<Scene, 'title' | 'content' | 'wordCount'>;
}

/** Taken from the two scenes as they stand before the merge. */
export function captureMerge(previous: Scene, merged: Scene): MergeUndoState {
  return {
    previous: { id: previous.id, content: previous.content, wordCount: previous.wordCount },
    merged: { title: merged.title, content: merged.content, wordCount: merged.wordCount },
  };
}

/**
 * Splits the merged text again: the previous scene gets its own text back
 * and the merged scene's text becomes a new scene right after it. Answers the
 * new scene's id. When the scene has been written in since the merge, nothing
 * is changed (undefined), as splitting would discard that writing.
 */
export async function unmergeScene(state: MergeUndoState): Promise<string | undefined> {
  return splitSceneRecord(
    state.previous.id,
    { content: state.previous.content, wordCount: state.previous.wordCount },
    state.merged,
    mergeDocs(state.previous.content, state.merged.content),
  );
}
