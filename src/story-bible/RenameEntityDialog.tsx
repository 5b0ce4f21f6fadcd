import { Plus, Undo2, X } from 'lucide-react';
import { useMemo, useState } from 'react';

import type { Entity } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { DialogButtons, Modal } from '../ui/widgets';
import { addedRow, mentionsToUpdate, planRename, renameClashes, renamedNotice, renameSummary, usesText, type RenameRow } from './renameRows';
import { useRenameRows } from './useRenameRows';

export interface RenameEntityDialogProps {
  entity: Entity;
  onClose: () => void;
}

// Edits the entry's name and aliases together; every linked mention of a
// changed text is rewritten, of a removed one unlinked, in one step.
export function RenameEntityDialog({ entity, onClose }: RenameEntityDialogProps) {
  const entities = useProjectStore((s) => s.entities);
  const [rows, setRows] = useRenameRows(entity);
  const [busy, setBusy] = useState(false);
  // The row whose field takes the focus as it appears: the name when the rows
  // arrive, then each row added.
  const [focusKey, setFocusKey] = useState('name');
  const clashes = useMemo(() => renameClashes(rows ?? [], entities, entity.id), [rows, entities, entity.id]);
  const nameBlank = (rows?.find((r) => r.isName)?.value.trim() ?? '') === '';
  const canApply = rows !== undefined && !busy && clashes.size === 0 && !nameBlank;

  const apply = async () => {
    if (!canApply) return;
    setBusy(true);
    // A failure leaves the dialog open with a notice.
    await queueWrite(entity.id, async () => {
      actions().setNotice(renamedNotice(await actions().renameEntityEverywhere(entity.id, planRename(rows))));
      onClose();
    });
    setBusy(false);
  };
  const update = (key: string, change: Partial<RenameRow>) => {
    setRows((all) => all.map((r) => (r.key === key ? { ...r, ...change } : r)));
  };

  return (
    <Modal title="Rename" onClose={onClose} wide>
      <p className="text-sm text-ink-2">
        Editing a name rewrites it wherever it is linked in your manuscript. Removing one unlinks it and leaves the words in place.
      </p>
      <p className="mt-1 text-xs text-ink-3">
        Add every name you actually write. If your prose says “Smith” or “the captain”, add those as aliases so they link as you type.
      </p>
      <div className="mt-3 flex flex-col gap-2">
        {rows?.map((row) => {
          const clash = clashes.get(row.key);
          return (
            <div key={row.key} className="flex flex-col gap-0.5">
              <div className="flex items-center gap-2">
                <label htmlFor={`rename-${row.key}`} className="w-12 text-xs text-ink-3">
                  {row.isName ? 'Name' : 'Alias'}
                </label>
                <input
                  id={`rename-${row.key}`}
                  type="text"
                  value={row.value}
                  disabled={row.removed}
                  autoFocus={row.key === focusKey}
                  placeholder={row.isName ? 'Required' : 'Alias'}
                  aria-invalid={clash !== undefined}
                  className={`min-w-0 flex-1 rounded-md border bg-surface-2 px-2 py-1 text-sm text-ink-1 placeholder:text-ink-3 focus:outline-none ${clash !== undefined ? 'border-danger' : 'border-line focus:border-accent'} ${row.removed ? 'line-through opacity-40' : ''}`}
                  onChange={(event) => { update(row.key, { value: event.target.value, touched: true }); }}
                  onKeyDown={(event) => {
                    if (event.key !== 'Enter') return;
                    event.preventDefault();
                    void apply();
                  }}
                />
                <span className="w-14 text-right text-xs text-ink-3">{usesText(row.count)}</span>
                {row.isName ? (
                  <span className="w-7" />
                ) : (
                  <button
                    type="button"
                    className="ui-icon-btn ui-icon-btn-sm"
                    aria-label={row.removed ? 'Keep alias' : 'Remove alias'}
                    title={row.removed ? 'Keep alias' : 'Remove alias'}
                    onClick={() => { update(row.key, { removed: !row.removed }); }}
                  >
                    {row.removed ? <Undo2 size={14} strokeWidth={2} /> : <X size={14} strokeWidth={2} />}
                  </button>
                )}
              </div>
              {clash !== undefined && <p className="ml-14 text-xs text-danger">Already used by {clash}.</p>}
            </div>
          );
        })}
      </div>
      <button
        type="button"
        className="ui-btn mt-2 self-start text-xs"
        disabled={rows === undefined}
        onClick={() => {
          const added = addedRow(Date.now(), rows ?? []);
          setRows((all) => [...all, added]);
          setFocusKey(added.key);
        }}
      >
        <Plus size={13} strokeWidth={2} />
        Add alias
      </button>
      <p className={`mt-3 border-t border-line pt-2 text-xs ${clashes.size > 0 ? 'text-danger' : 'text-ink-2'}`}>
        {renameSummary(clashes.size > 0, mentionsToUpdate(rows ?? []))}
      </p>
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-solid" disabled={!canApply} onClick={() => void apply()}>
          {busy ? 'Updating…' : 'Apply'}
        </button>
      </DialogButtons>
    </Modal>
  );
}
