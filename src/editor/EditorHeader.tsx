// The pane's header: the document's title, its tools and the save state.

import { Highlighter, ImagePlus, LinkHorizontal, Maximize2, Minimize2, SquareAxisHorizontal } from 'lucide-react';
import type { ReactNode } from 'react';

import type { DocumentKind } from '../data/store/storeTypes';
import { useProjectStore } from '../data/store/useProjectStore';
import type { SaveStatus } from './documentSession';

export interface EditorHeaderProps {
  title: string;
  kind: DocumentKind;
  status: SaveStatus;
  highlight: boolean;
  onToggleHighlight: () => void;
  onFindNames: () => void;
  onInsertImage: () => void;
  onSplit: () => void;
}

// Whether the document is stored in the app; whether the project is in its
// folder is the status line's word ("unsaved"), so the two never read as one
// contradicting the other.
const STATUS_TEXT: Record<SaveStatus, string> = { saved: 'Stored in app', saving: 'Storing…', failed: 'Not stored' };
const STATUS_TITLE: Record<SaveStatus, string> = {
  saved: 'Stored in the app. Saving writes the project into its folder.',
  saving: 'Storing the latest changes in the app',
  failed: 'The latest changes could not be stored in the app',
};

function IconButton(props: { title: string; label: string; pressed?: boolean; onClick: () => void; keepSelection?: boolean; children: ReactNode }) {
  return (
    <button
      type="button"
      title={props.title}
      aria-label={props.label}
      aria-pressed={props.pressed}
      // Pressing must not move the editor's selection away from the cursor.
      onMouseDown={props.keepSelection === true ? (event) => { event.preventDefault(); } : undefined}
      onClick={props.onClick}
      className={`ui-icon-btn flex h-7 w-7 items-center justify-center rounded ${props.pressed === true ? 'ui-btn-on bg-selected text-selected-ink' : 'text-ink-2 hover:bg-raised-hover hover:text-ink-1'}`}
    >
      {props.children}
    </button>
  );
}

export function EditorHeader(props: EditorHeaderProps) {
  const autoLink = useProjectStore((s) => s.autoLink);
  const focusMode = useProjectStore((s) => s.focusMode);
  return (
    <header className="sticky top-0 z-10 flex items-center gap-2 border-b border-line bg-surface-1 py-2">
      <h2 className="min-w-0 flex-1 truncate font-medium text-ink-1" title={props.title}>
        {props.title}
        {props.kind !== 'scene' && <span className="ml-2 text-xs font-normal text-ink-3">not counted</span>}
      </h2>
      <IconButton title="Find names in this scene" label="Find names in this scene" onClick={props.onFindNames}>
        <LinkHorizontal size={15} aria-hidden />
      </IconButton>
      <button
        type="button"
        title={autoLink ? 'Auto-linking names' : 'Auto-linking off'}
        aria-label="Toggle automatic name linking"
        aria-pressed={autoLink}
        onClick={() => { useProjectStore.getState().setAutoLink(!autoLink); }}
        className={`ui-chip-btn rounded px-2 py-0.5 text-xs ${autoLink ? 'ui-btn-on bg-selected text-selected-ink' : 'text-ink-3 hover:text-ink-1'}`}
      >
        Auto
      </button>
      <IconButton
        title={props.highlight ? 'Hide mention highlights' : 'Show mention highlights'}
        label="Toggle mention highlights"
        pressed={props.highlight}
        onClick={props.onToggleHighlight}
      >
        <Highlighter size={15} aria-hidden />
      </IconButton>
      <span className="h-5 w-px bg-line-strong" aria-hidden />
      <IconButton title="Insert an image" label="Insert an image" onClick={props.onInsertImage}>
        <ImagePlus size={15} aria-hidden />
      </IconButton>
      {props.kind === 'scene' && (
        <IconButton
          title="Split the scene at the cursor (Ctrl+Shift+Enter)"
          label="Split the scene at the cursor"
          keepSelection
          onClick={props.onSplit}
        >
          <SquareAxisHorizontal size={15} aria-hidden />
        </IconButton>
      )}
      <IconButton
        title={focusMode ? 'Leave focus mode' : 'Focus mode'}
        label={focusMode ? 'Leave focus mode' : 'Enter focus mode'}
        pressed={focusMode}
        onClick={() => { useProjectStore.getState().setFocusMode(!focusMode); }}
      >
        {focusMode ? <Minimize2 size={15} aria-hidden /> : <Maximize2 size={15} aria-hidden />}
      </IconButton>
      <span role="status" title={STATUS_TITLE[props.status]} className="w-24 shrink-0 text-right text-xs text-ink-3">
        {STATUS_TEXT[props.status]}
      </span>
    </header>
  );
}
