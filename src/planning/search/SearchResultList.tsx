import { useCallback, useState, type ReactNode } from 'react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { usePagedRows } from '../../ui/widgets';
import { HeadingResultItem, MatterResultItem } from './OtherResultItems';
import { SceneResultItem } from './SceneResultItem';
import { SCENE_RESULTS_SHOWN, type SearchResults } from './searchResults';
import { moreScenesText } from './searchTexts';

/** Scene results drawn at first, and more as the list's end comes near the view. */
const SCENE_RESULTS_PER_PAGE = 20;

interface SearchResultListProps {
  results: SearchResults;
  /** The search the results answer: another one starts again at the first page. */
  searchKey: string;
  queryRun: boolean;
  replaceMode: boolean;
  busy: boolean;
  onReplaceOne: (documentId: string, n: number) => void;
}

function Group({ title, first, children }: { title: string; first: boolean; children: ReactNode }) {
  return (
    <section className={first ? '' : 'mt-2 border-t border-line pt-2'}>
      <h3 className="px-1.5 pb-1 text-[0.65rem] font-semibold tracking-wider text-ink-3 uppercase">{title}</h3>
      <ul>{children}</ul>
    </section>
  );
}

export function SearchResultList({ results, searchKey, queryRun, replaceMode, busy, onReplaceOne }: SearchResultListProps) {
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const activeMatch = useProjectStore((s) => s.activeMatch);
  // Kept across searches, so a scene opened up stays open when the query is refined.
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(() => new Set());

  const openScene = useCallback((sceneId: string, n: number) => { useProjectStore.getState().focusMatch(sceneId, n); }, []);
  const expand = useCallback((sceneId: string) => { setExpanded((old) => new Set(old).add(sceneId)); }, []);
  const openMatter = (matterId: string, n: number) => { useProjectStore.getState().focusMatterMatch(matterId, n); };

  const { scenes, matter, headings } = results;
  const { rows: sceneRows, more: moreScenes, end: scenesEnd } = usePagedRows<HTMLLIElement>(searchKey, Math.min(scenes.length, SCENE_RESULTS_SHOWN), SCENE_RESULTS_PER_PAGE);
  if (queryRun && scenes.length + matter.length + headings.length === 0) {
    return <p className="px-1.5 py-2 text-sm text-ink-3">No matches.</p>;
  }
  const hiddenScenes = scenes.length - SCENE_RESULTS_SHOWN;
  return (
    <div>
      {headings.length > 0 && (
        <Group title="Chapter and part titles" first>
          {headings.map((h) => (
            <HeadingResultItem key={h.id} result={h} duplicate={results.duplicates.has(h.id)} onOpen={(id) => { useProjectStore.getState().selectScene(id); }} />
          ))}
        </Group>
      )}
      {scenes.length > 0 && (
        <Group title="Scenes" first={headings.length === 0}>
          {scenes.slice(0, sceneRows).map((r) => (
            <SceneResultItem
              key={r.sceneId}
              result={r}
              selected={r.sceneId === selectedSceneId}
              activeIndex={activeMatch?.documentId === r.sceneId ? activeMatch.index : undefined}
              expanded={expanded.has(r.sceneId)}
              replaceMode={replaceMode}
              busy={busy}
              onOpen={openScene}
              onExpand={expand}
              onReplace={onReplaceOne}
            />
          ))}
          {moreScenes && <li ref={scenesEnd} aria-hidden className="h-6" />}
          {!moreScenes && hiddenScenes > 0 && <li className="px-1.5 py-1 text-xs text-ink-3">{moreScenesText(hiddenScenes)}</li>}
        </Group>
      )}
      {matter.length > 0 && (
        <Group title="Front and back matter" first={headings.length + scenes.length === 0}>
          {matter.map((r) => (
            <MatterResultItem key={r.id} result={r} replaceMode={replaceMode} busy={busy} onOpen={openMatter} onReplace={onReplaceOne} />
          ))}
        </Group>
      )}
    </div>
  );
}
