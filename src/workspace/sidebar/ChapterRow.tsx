// A chapter of the tree: its row (collapse, title, new scene) and its scenes,
// or a one-line summary while collapsed.

import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { ChevronDown, ChevronRight, Plus } from 'lucide-react';
import { memo, useMemo } from 'react';

import { sceneDragId } from '../../data/operations/drag';
import type { Chapter, Scene } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { CommitInput, blurOnEnterOrEscape } from '../widgets';
import { sameChapterRow, sameSceneRows } from './rowEquality';
import { SceneRow } from './SceneRow';
import { SidebarChapterDrop } from './SidebarChapterDrop';
import { collapsedSummary } from './treeTexts';

export interface ChapterBlockProps {
  chapter: Chapter;
  scenes: readonly Scene[];
  collapsed: boolean;
  filtering: boolean;
  selectedSceneId: string | undefined;
  onDeleteScene: (scene: Scene) => void;
}

const store = () => useProjectStore.getState();

function sameChapterBlock(a: ChapterBlockProps, b: ChapterBlockProps): boolean {
  return (
    a.collapsed === b.collapsed &&
    a.filtering === b.filtering &&
    a.selectedSceneId === b.selectedSceneId &&
    a.onDeleteScene === b.onDeleteScene &&
    sameChapterRow(a.chapter, b.chapter) &&
    sameSceneRows(a.scenes, b.scenes)
  );
}

export const ChapterBlock = memo(function ChapterBlock(props: ChapterBlockProps) {
  const { chapter, scenes, collapsed, filtering } = props;
  const shut = collapsed && !filtering;
  const ids = useMemo(() => scenes.map((s) => sceneDragId(s.id)), [scenes]);
  const addScene = () => void store().addScene(chapter.id);
  return (
    <div data-jump-row={`chapter-row-${chapter.id}`} className="mb-1">
      <div className="group flex items-center gap-1 rounded pr-1 hover:bg-surface-2/40">
        <button
          type="button"
          aria-label={shut ? 'Expand chapter' : 'Collapse chapter'}
          aria-expanded={!shut}
          onClick={() => { store().toggleChapterCollapsed(chapter.id); }}
          className="flex h-6 w-5 shrink-0 items-center justify-center text-ink-3 hover:text-ink-1"
        >
          {shut ? <ChevronRight size={17} aria-hidden /> : <ChevronDown size={17} aria-hidden />}
        </button>
        <CommitInput
          value={chapter.title}
          aria-label="Chapter title"
          title={chapter.title}
          onKeyDown={blurOnEnterOrEscape}
          onCommit={(title) => void store().renameChapter(chapter.id, title)}
          className="min-w-0 flex-1 truncate bg-transparent text-sm font-medium text-ink-1 outline-none"
        />
        <button
          type="button"
          title="New scene"
          aria-label="New scene"
          onClick={addScene}
          className="ui-icon-btn ui-icon-btn-sm opacity-0 focus-visible:opacity-100 group-hover:opacity-100"
        >
          <Plus size={14} aria-hidden />
        </button>
      </div>
      {shut ? (
        <p className="ml-6 truncate text-xs text-ink-3">{collapsedSummary(scenes)}</p>
      ) : (
        <SidebarChapterDrop chapterId={chapter.id}>
          <SortableContext items={ids} strategy={verticalListSortingStrategy}>
            {scenes.map((scene) => (
              <SceneRow key={scene.id} scene={scene} selected={scene.id === props.selectedSceneId} onDelete={props.onDeleteScene} />
            ))}
          </SortableContext>
          {!filtering && scenes.length === 0 && (
            <button type="button" onClick={addScene} className="ui-btn ui-btn-block my-0.5 flex items-center gap-1.5 px-2 py-1 text-xs text-ink-2">
              <Plus size={14} aria-hidden />
              New scene
            </button>
          )}
        </SidebarChapterDrop>
      )}
    </div>
  );
}, sameChapterBlock);
