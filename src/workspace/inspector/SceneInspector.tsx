// The Scene tab: the selected scene's status, synopsis, point of view, words
// and the actions on it.

import { ArrowUpToLine, RotateCcwClock } from 'lucide-react';
import type { ReactNode } from 'react';
import { useMemo } from 'react';

import { hasRealParts } from '../../data/operations/outline';
import type { Manuscript } from '../../data/records/records';
import { useNow } from '../../data/store/useNow';
import { useProjectStore } from '../../data/store/useProjectStore';
import { CopiesCountLine, SceneFieldsSection, SprintAndProgressButtons, TOOL_BUTTON, ViewCopiesButton } from '../views';
import { relativeTime } from '../../data/folders/timeTexts';
import { CommitInput, CommitTextarea, blurOnEnterOrEscape } from '../../ui/widgets';
import { groupDigits } from '../sidebar/treeTexts';
import { scenePlace } from './inspectorTexts';
import { SceneStatusControl } from './SceneStatusControl';

const store = () => useProjectStore.getState();
const FIELD = 'w-full rounded border border-line bg-surface-0 px-2 py-1 text-sm text-ink-1 focus:border-line-strong focus:outline-none';

function locate(manuscript: Manuscript | undefined, sceneId: string | undefined) {
  for (const part of manuscript?.parts ?? []) {
    for (const chapter of part.chapters) {
      const index = chapter.scenes.findIndex((s) => s.id === sceneId);
      const scene = chapter.scenes[index];
      if (scene) return { part, chapter, scene, first: index === 0 };
    }
  }
  return undefined;
}

function Caption({ children }: { children: ReactNode }) {
  return <h3 className="mb-1 mt-3 text-xs text-ink-3">{children}</h3>;
}

export interface SceneInspectorProps {
  /** Shown instead when a matter page is selected outside the research rail. */
  matterInspector?: ReactNode;
}

export function SceneInspector({ matterInspector }: SceneInspectorProps) {
  const manuscript = useProjectStore((s) => s.manuscript);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const selectedMatterId = useProjectStore((s) => s.selectedMatterId);
  const rail = useProjectStore((s) => s.rail);
  const now = useNow();
  const found = useMemo(() => locate(manuscript, selectedSceneId), [manuscript, selectedSceneId]);

  if (rail !== 'research' && selectedMatterId !== undefined && matterInspector) return matterInspector;
  if (!found || !manuscript) return <p className="text-xs text-ink-3">No scene selected.</p>;
  const { part, chapter, scene, first } = found;
  const place = scenePlace(part.title, chapter.title, hasRealParts(manuscript.parts));

  return (
    <div className="flex flex-col">
      <h2 className="break-words text-sm font-medium text-ink-1">{scene.title}</h2>
      {place !== '' && <p className="break-words text-xs text-ink-3">{place}</p>}
      <Caption>Status</Caption>
      <SceneStatusControl sceneId={scene.id} status={scene.status} />
      <Caption>Synopsis</Caption>
      <CommitTextarea
        value={scene.synopsis}
        rows={4}
        placeholder="What happens in this scene?"
        aria-label="Synopsis"
        className={`${FIELD} resize-none`}
        onCommit={(synopsis) => void store().patchScene(scene.id, { synopsis })}
      />
      <Caption>Point of view</Caption>
      <CommitInput
        value={scene.pov}
        placeholder="Character name"
        aria-label="Point of view"
        className={FIELD}
        onKeyDown={blurOnEnterOrEscape}
        onCommit={(pov) => void store().patchScene(scene.id, { pov })}
      />
      <div className="mt-4 border-t border-line pt-3"><SceneFieldsSection scene={scene} /></div>
      <div className="mt-4 flex flex-wrap items-center justify-between gap-x-2 border-t border-line-strong pt-2 text-xs text-ink-3">
        <span>{groupDigits(scene.wordCount)} words</span>
        <span>Edited {relativeTime(scene.updatedAt, now)}</span>
      </div>
      <div className="mt-3 flex flex-wrap gap-2">
        <SprintAndProgressButtons />
        <button
          type="button"
          title="Keep a copy of this document as it stands"
          onClick={() => void store().takeSnapshot()}
          className={TOOL_BUTTON}
        >
          <RotateCcwClock size={13} aria-hidden />
          Keep a copy
        </button>
        <ViewCopiesButton />
      </div>
      <CopiesCountLine sceneId={scene.id} />
      {!first && (
        <button
          type="button"
          title="Join this scene into the one above it"
          onClick={() => void store().mergeScene(scene.id)}
          className="ui-btn ui-btn-outline ui-btn-block mt-2 flex items-center justify-center gap-1.5 py-1 text-xs"
        >
          <ArrowUpToLine size={13} aria-hidden />
          Merge into the scene above
        </button>
      )}
    </div>
  );
}
