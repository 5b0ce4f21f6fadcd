// The "Include" list of the left sidebar: which chapters and scene statuses
// go into a compile. The Compile view and the formatted editions each keep
// their own choices; numbering is the chapter's own and shared by all.

import { Hash } from 'lucide-react';

import { hasRealParts } from '../data/operations/outline';
import { SCENE_STATUSES, type ManuscriptChapter, type SceneStatus } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { errorMessage } from './errorMessage';

export interface IncludePanelProps {
  heading: string;
  note?: string;
  excludedChapterIds: readonly string[];
  skipStatuses: readonly SceneStatus[];
  onToggleChapter: (chapterId: string) => void;
  onSkipStatuses: (statuses: SceneStatus[]) => void;
  /** Whether a part with an empty title still shows its (empty) title row. */
  showUntitledParts: boolean;
  statusHeading: string;
  statusNote?: string;
}

function toggleNumbering(chapter: ManuscriptChapter) {
  const store = useProjectStore.getState();
  store.patchChapter(chapter.id, { numbered: !chapter.numbered }).catch((error: unknown) => {
    store.setNotice(`Could not change the numbering of ${chapter.title || 'the chapter'}: ${errorMessage(error)}`);
  });
}

function ChapterRow({ chapter, excluded, skipStatuses, onToggle }: {
  chapter: ManuscriptChapter; excluded: boolean; skipStatuses: readonly SceneStatus[]; onToggle: () => void;
}) {
  const words = chapter.scenes.filter((scene) => !skipStatuses.includes(scene.status)).reduce((sum, scene) => sum + scene.wordCount, 0);
  return (
    <li className="flex items-center gap-2 py-0.5 text-sm">
      <input type="checkbox" checked={!excluded} aria-label={`Include ${chapter.title}`} onChange={onToggle} />
      <span className={`min-w-0 flex-1 truncate ${excluded ? 'text-ink-3 line-through opacity-60' : 'text-ink-1'}`}>{chapter.title}</span>
      <button
        type="button"
        className={`ui-icon-btn-sm ${chapter.numbered ? 'text-accent' : 'opacity-40'}`}
        aria-pressed={chapter.numbered}
        aria-label="Toggle chapter numbering"
        title={chapter.numbered ? 'Numbered. Click to leave it out of the count, like a prologue.' : 'Not numbered. Click to give it a chapter number.'}
        onClick={() => { toggleNumbering(chapter); }}
      >
        <Hash size={12} aria-hidden />
      </button>
      <span className="text-xs text-ink-3 tabular-nums">{words.toLocaleString()}</span>
    </li>
  );
}

export function IncludePanel(props: IncludePanelProps) {
  const manuscript = useProjectStore((s) => s.manuscript);
  if (!manuscript) return null;
  const realParts = hasRealParts(manuscript.parts);
  const toggleStatus = (status: SceneStatus) => {
    const skipped = props.skipStatuses.includes(status);
    props.onSkipStatuses(skipped ? props.skipStatuses.filter((s) => s !== status) : [...props.skipStatuses, status]);
  };
  return (
    <div className="flex flex-col gap-4 p-3">
      <div>
        <h2 className="text-[0.7rem] font-semibold tracking-wider text-ink-3 uppercase">{props.heading}</h2>
        {props.note !== undefined && <p className="mt-1 text-xs text-ink-3">{props.note}</p>}
      </div>
      {manuscript.parts.map((part) => (
        <div key={part.id}>
          {realParts && (props.showUntitledParts || part.title !== '') && <h3 className="mb-1 text-xs text-ink-2">{part.title}</h3>}
          <ul>
            {part.chapters.map((chapter) => (
              <ChapterRow
                key={chapter.id}
                chapter={chapter}
                excluded={props.excludedChapterIds.includes(chapter.id)}
                skipStatuses={props.skipStatuses}
                onToggle={() => { props.onToggleChapter(chapter.id); }}
              />
            ))}
          </ul>
        </div>
      ))}
      <div className="flex flex-col gap-1">
        <h3 className="text-[0.7rem] font-semibold tracking-wider text-ink-3 uppercase">{props.statusHeading}</h3>
        {SCENE_STATUSES.map((status) => (
          <label key={status} className="flex items-center gap-2 text-sm text-ink-2">
            <input type="checkbox" checked={props.skipStatuses.includes(status)} onChange={() => { toggleStatus(status); }} />
            {status.charAt(0).toUpperCase() + status.slice(1)}
          </label>
        ))}
        {props.statusNote !== undefined && <p className="text-xs text-ink-3">{props.statusNote}</p>}
      </div>
    </div>
  );
}
