// The manuscript rail's left panel: the project's title with its menu, the
// words against the target, the name filter, the jump list and the tree.

import { ChevronsUpDown } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';

import { firstSceneOf, jumpEntries, type JumpEntry } from '../../data/operations/outline';
import { totalWords } from '../../data/operations/selectors';
import { useProjectStore } from '../../data/store/useProjectStore';
import { MatterList } from '../views';
import type { LeftPanelProps } from '../../ui/viewProps';
import { JumpMenu } from './JumpMenu';
import { FilterRow } from './FilterRow';
import { ProjectMenu } from './ProjectMenu';
import { SceneTree } from './SceneTree';
import { wordsAgainstTarget } from './treeTexts';

const store = () => useProjectStore.getState();

export function ManuscriptTree({ onNewProject, onOpenFile, onOpenProjectSettings }: LeftPanelProps) {
  const manuscript = useProjectStore((s) => s.manuscript);
  const matter = useProjectStore((s) => s.matter);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const selectedMatterId = useProjectStore((s) => s.selectedMatterId);
  const [menuOpen, setMenuOpen] = useState(false);
  const [jumpOpen, setJumpOpen] = useState(false);
  const [filter, setFilter] = useState('');
  const titleRef = useRef<HTMLButtonElement>(null);
  const jumpRef = useRef<HTMLButtonElement>(null);
  const treeRef = useRef<HTMLDivElement>(null);
  const revealRef = useRef<((key: string) => void) | null>(null);
  const words = useMemo(() => totalWords(manuscript), [manuscript]);
  const entries = useMemo(() => (manuscript ? jumpEntries(manuscript, matter) : []), [manuscript, matter]);

  useEffect(() => {
    const id = selectedMatterId ?? selectedSceneId;
    if (id === undefined) return;
    treeRef.current?.querySelector(`[data-row="${CSS.escape(id)}"]`)?.scrollIntoView({ block: 'nearest' });
  }, [selectedSceneId, selectedMatterId]);

  if (!manuscript) return <p className="p-3 text-xs text-ink-3">Loading…</p>;

  const pick = (entry: JumpEntry) => {
    setJumpOpen(false);
    setFilter('');
    const first = entry.kind === 'chapter' ? firstSceneOf(manuscript, entry.id) : undefined;
    if (entry.kind === 'matter') {
      store().selectMatter(entry.id);
      return;
    }
    if (entry.kind === 'scene' || first !== undefined) {
      store().selectScene(first ?? entry.id);
      return;
    }
    const key = `${entry.kind === 'part' ? 'p' : 'c'}:${entry.id}`;
    // After the filter has cleared and the whole tree is listed again.
    requestAnimationFrame(() => { revealRef.current?.(key); });
  };

  return (
    <div className="flex h-full flex-col">
      <div className="relative px-2 pb-2 pt-3">
        <button
          ref={titleRef}
          type="button"
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          onClick={() => { setMenuOpen((open) => !open); }}
          className="flex w-full min-w-0 items-center gap-1 rounded px-1 py-0.5 text-left hover:bg-surface-2"
        >
          <span className="min-w-0 flex-1 truncate text-base font-medium text-ink-1" title={manuscript.project.title}>
            {manuscript.project.title}
          </span>
          <ChevronsUpDown size={15} className="shrink-0 text-ink-3" aria-hidden />
        </button>
        <p className="px-1 text-xs text-ink-3">{wordsAgainstTarget(words, manuscript.project.targetWords)}</p>
        {menuOpen && (
          <ProjectMenu
            anchorRef={titleRef}
            onClose={() => { setMenuOpen(false); }}
            onNewProject={onNewProject}
            onOpenFile={onOpenFile}
            onOpenSettings={onOpenProjectSettings}
          />
        )}
      </div>
      <div className="relative">
        <FilterRow filter={filter} onFilter={setFilter} jumpOpen={jumpOpen} onToggleJump={() => { setJumpOpen((open) => !open); }} jumpRef={jumpRef} />
        {jumpOpen && (
          <JumpMenu
            entries={entries}
            currentSceneId={selectedSceneId}
            currentMatterId={selectedMatterId}
            onPick={pick}
            onClose={() => { setJumpOpen(false); }}
            anchorRef={jumpRef}
          />
        )}
      </div>
      <div ref={treeRef} className="min-h-0 flex-1 overflow-y-auto px-1 pb-4">
        <MatterList position="front" query={filter} />
        <SceneTree manuscript={manuscript} filter={filter} scrollRef={treeRef} revealRef={revealRef} />
        <MatterList position="back" query={filter} />
      </div>
    </div>
  );
}
