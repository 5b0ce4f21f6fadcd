import { useEffect, useMemo, useRef } from 'react';

import { findScene } from '../data/operations/selectors';
import type { RailId } from '../data/store/storeTypes';
import { useProjectStore } from '../data/store/useProjectStore';
import { MANUSCRIPT_VIEWS, type ManuscriptView } from '../ui/railItems';
import type { MentionMode } from '../ui/theme/themeSettings';
import type { TimelineFilters } from '../ui/viewProps';
import { MANUSCRIPT_BODIES, RAIL_VIEWS } from './views';

export interface MainAreaProps {
  rail: RailId;
  view: ManuscriptView;
  mentionMode: MentionMode;
  typewriter: boolean;
  timelineFilters: TimelineFilters;
  onSelectView: (view: ManuscriptView) => void;
}

const grouped = new Intl.NumberFormat();

// The centre panel: the rail's own view, or the manuscript area with its
// view switch and the selected scene's word count.
export function MainArea({ rail, view, mentionMode, typewriter, timelineFilters, onSelectView }: MainAreaProps) {
  const Centre = RAIL_VIEWS[rail]?.centre;
  if (Centre) {
    return <Centre rail={rail} mentionMode={mentionMode} typewriter={typewriter} timelineFilters={timelineFilters} />;
  }
  return <ManuscriptArea view={view} mentionMode={mentionMode} typewriter={typewriter} onSelectView={onSelectView} />;
}

// Its own component, so that the reload after every change redraws this
// count and not the editor beside it.
function SelectedSceneWords() {
  const manuscript = useProjectStore((s) => s.manuscript);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const words = useMemo(() => findScene(manuscript, selectedSceneId)?.wordCount ?? 0, [manuscript, selectedSceneId]);
  return <span className="ml-auto text-xs text-ink-3">{grouped.format(words)} words</span>;
}

function ManuscriptArea({ view, mentionMode, typewriter, onSelectView }: Omit<MainAreaProps, 'rail' | 'timelineFilters'>) {
  const bodyRef = useRef<HTMLDivElement>(null);
  // Only views that exist are offered; the editor's place is always there.
  const views = MANUSCRIPT_VIEWS.filter((v) => v.id === 'editor' || MANUSCRIPT_BODIES[v.id]);
  const Body = MANUSCRIPT_BODIES[view];

  useEffect(() => {
    if (view !== 'editor') bodyRef.current?.scrollTo({ top: 0 });
  }, [view]);

  return (
    <div className="flex h-full min-h-0 flex-col bg-surface-1 text-ink-1">
      <div className="flex shrink-0 items-center gap-2 border-b border-line px-3 py-1.5">
        {views.length > 1 && (
          <div className="flex rounded-lg bg-surface-2 p-0.5" role="group" aria-label="Manuscript view">
            {views.map((v) => (
              <button
                key={v.id}
                type="button"
                aria-pressed={v.id === view}
                className={`rounded-md px-2.5 py-1 text-xs ${v.id === view ? 'bg-surface-1 text-ink-1' : 'text-ink-3 hover:text-ink-1'}`}
                onClick={() => { onSelectView(v.id); }}
              >
                {v.label}
              </button>
            ))}
          </div>
        )}
        <SelectedSceneWords />
      </div>
      <div ref={bodyRef} className={`min-h-0 flex-1 overflow-auto ${view === 'editor' ? 'editor-scroller' : ''}`}>
        {Body && <Body mentionMode={mentionMode} typewriter={typewriter} />}
      </div>
    </div>
  );
}
