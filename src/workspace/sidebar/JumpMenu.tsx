// The list of every matter page, chapter and scene, to jump to one.

import { Fragment, useEffect, useRef, type RefObject } from 'react';

import type { JumpEntry } from '../../data/operations/outline';
import { usePopoverClose } from './usePopoverClose';

export interface JumpMenuProps {
  entries: readonly JumpEntry[];
  currentSceneId: string | undefined;
  currentMatterId: string | undefined;
  onPick: (entry: JumpEntry) => void;
  onClose: () => void;
  anchorRef: RefObject<HTMLElement | null>;
}

const ENTRY_CLASSES: Record<JumpEntry['kind'], string> = {
  chapter: 'text-[0.875rem] font-medium text-ink-1',
  matter: 'text-[0.75rem] text-ink-2',
  scene: 'pl-6 text-[0.75rem] text-ink-2',
  part: '',
};

export function JumpMenu({ entries, currentSceneId, currentMatterId, onPick, onClose, anchorRef }: JumpMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const currentRef = useRef<HTMLButtonElement>(null);
  usePopoverClose(menuRef, anchorRef, onClose);
  const currentId = currentMatterId ?? currentSceneId;

  useEffect(() => {
    currentRef.current?.scrollIntoView({ block: 'center' });
  }, []);

  return (
    <div ref={menuRef} role="dialog" aria-label="Jump to" className="absolute inset-x-2 top-full z-30 mt-1 max-h-[60vh] overflow-y-auto rounded-lg border border-line-strong bg-raised p-1 shadow-xl">
      {entries.length === 0 && <p className="px-2 py-1.5 text-xs italic text-ink-3">Nothing to jump to yet.</p>}
      {entries.map((entry, i) => {
        if (entry.kind === 'part') {
          return <p key={`part-${entry.id}`} className="truncate px-2 pb-0.5 pt-2 text-[0.65rem] uppercase tracking-wider text-ink-3">{entry.title}</p>;
        }
        const previous = entries[i - 1];
        const startsMatter = entry.kind === 'matter' && previous?.kind !== 'matter';
        const current = entry.kind !== 'chapter' && entry.id === currentId && (entry.kind === 'matter') === (currentMatterId !== undefined);
        return (
          <Fragment key={`${entry.kind}-${entry.id}`}>
            {startsMatter && (
              <p className="px-2 pb-0.5 pt-2 text-[0.65rem] uppercase tracking-wider text-ink-3">{entry.position === 'back' ? 'Back matter' : 'Front matter'}</p>
            )}
            <button
              type="button"
              ref={current ? currentRef : undefined}
              aria-current={current ? 'true' : undefined}
              onClick={() => { onPick(entry); }}
              className={`flex w-full items-baseline gap-2 rounded px-2 py-1 text-left hover:bg-raised-hover ${current ? 'bg-surface-2' : ''} ${ENTRY_CLASSES[entry.kind]}`}
            >
              {entry.kind === 'chapter' && <span className="w-5 shrink-0 text-right text-[0.75rem] tabular-nums text-ink-3">{entry.position}</span>}
              <span className="min-w-0 truncate">{entry.title}</span>
            </button>
          </Fragment>
        );
      })}
    </div>
  );
}
