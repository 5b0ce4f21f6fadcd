import { RotateCcw, Trash2 } from 'lucide-react';
import { useRef, useState } from 'react';

import type { Snapshot } from '../../data/records/records';
import { deleteSnapshot, renameSnapshot } from '../../data/operations/snapshots';
import type { CurrentDocument } from '../../data/store/storeTypes';
import type { ConfirmDialog } from '../../ui/widgets';
import { wordsUnit } from '../sprints/sprintProgress';
import { store, storeWrite } from '../storeWrite';
import { wordDeltaLabel } from './copiesText';

const grouped = new Intl.NumberFormat();

// Copies travel in the project's folder, so changing one leaves the project unsaved.
async function changeCopy(change: () => Promise<void>): Promise<void> {
  await change();
  store().markDirty();
}

export function CopyRow({ copy, document, confirm }: { copy: Snapshot; document: CurrentDocument; confirm: ConfirmDialog }) {
  const [label, setLabel] = useState<string | undefined>();
  const cancelled = useRef(false);

  const restore = async () => {
    if (await confirm.ask('Restore this copy?', 'The version you have now will be kept first, so this can be undone.')) {
      storeWrite(store().restoreSnapshot(copy.id), 'restore the copy');
    }
  };
  const remove = async () => {
    if (await confirm.ask('Delete this copy?', 'The text it holds will be gone.')) {
      storeWrite(changeCopy(() => deleteSnapshot(copy.id)), 'delete the copy');
    }
  };
  const finish = (text: string) => {
    setLabel(undefined);
    if (cancelled.current) {
      cancelled.current = false;
      return;
    }
    storeWrite(changeCopy(() => renameSnapshot(copy.id, text.trim())), 'rename the copy');
  };

  return (
    <li className="flex items-start gap-2 border-b border-line px-2 py-2 last:border-b-0">
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        {label === undefined ? (
          <button type="button" className={`truncate text-left text-sm ${copy.label === '' ? 'text-ink-3 italic' : 'text-ink-1'}`} onClick={() => { setLabel(copy.label); }}>
            {copy.label === '' ? 'Add a label' : copy.label}
          </button>
        ) : (
          <input
            autoFocus
            className="rounded-md border border-accent bg-surface-2 px-1.5 py-0.5 text-sm text-ink-1 outline-none"
            placeholder="What is this one?"
            aria-label="Snapshot label"
            value={label}
            onChange={(e) => { setLabel(e.target.value); }}
            onBlur={(e) => { finish(e.target.value); }}
            onKeyDown={(e) => {
              if (e.key === 'Escape') cancelled.current = true;
              if (e.key === 'Enter' || e.key === 'Escape') e.currentTarget.blur();
            }}
          />
        )}
        <span className="text-xs text-ink-3">
          {new Date(copy.takenAt).toLocaleString()} · {grouped.format(copy.wordCount)} {wordsUnit(copy.wordCount)}
          {document.kind === 'scene' && ` · ${wordDeltaLabel(copy.wordCount, document.content)}`}
        </span>
        {copy.targetTitle !== document.title && <span className="text-xs text-ink-3">kept as “{copy.targetTitle}”</span>}
      </div>
      <button type="button" className="ui-icon-btn ui-icon-btn-sm" title="Put this copy back" aria-label="Restore this copy" onClick={() => void restore()}>
        <RotateCcw size={14} strokeWidth={2} />
      </button>
      <button type="button" className="ui-icon-btn ui-icon-btn-sm ui-icon-btn-danger" title="Delete this copy" aria-label="Delete this copy" onClick={() => void remove()}>
        <Trash2 size={14} strokeWidth={2} />
      </button>
    </li>
  );
}
