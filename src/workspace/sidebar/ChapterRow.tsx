// A chapter's row in the tree: collapse, title, new scene, delete, and a
// one-line summary while collapsed. Its scenes are rows of their own
// (SceneTree).

import { ChevronDown, ChevronRight, Plus, Trash } from 'lucide-react';
import { memo } from 'react';

import type { Chapter, Scene } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { CommitInput, blurOnEnterOrEscape } from '../../ui/widgets';
import { sameChapterRow, sameSceneRows } from './rowEquality';
import { collapsedSummary } from './treeTexts';

export interface ChapterRowProps {
  chapter: Chapter;
  scenes: readonly Scene[];
  shut: boolean;
  onDelete: (chapter: Chapter) => void;
}

const store = () => useProjectStore.getState();

function sameChapterRowProps(a: ChapterRowProps, b: ChapterRowProps): boolean {
  return a.shut === b.shut && a.onDelete === b.onDelete && sameChapterRow(a.chapter, b.chapter) && (!a.shut || sameSceneRows(a.scenes, b.scenes));
}

export const ChapterRow = memo(function ChapterRow({ chapter, scenes, shut, onDelete }: ChapterRowProps) {
  return (
    <>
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
          onClick={() => void store().addScene(chapter.id)}
          className="ui-icon-btn ui-icon-btn-sm opacity-0 focus-visible:opacity-100 group-hover:opacity-100"
        >
          <Plus size={14} aria-hidden />
        </button>
        <button
          type="button"
          title="Delete chapter"
          aria-label="Delete chapter"
          onClick={() => { onDelete(chapter); }}
          className="ui-icon-btn ui-icon-btn-sm text-ink-3 opacity-0 hover:text-danger focus-visible:opacity-100 group-hover:opacity-100"
        >
          <Trash size={16} aria-hidden />
        </button>
      </div>
      {shut && <p className="ml-6 truncate text-xs text-ink-3">{collapsedSummary(scenes)}</p>}
    </>
  );
}, sameChapterRowProps);
