// The Project tab's list of parts: each title written as it is typed, and
// a delete that asks first.

import { X } from 'lucide-react';

import { countSnapshotsOf } from '../../data/operations/snapshots';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useConfirmDialog } from '../../ui/widgets';
import { deletePartBody } from '../sidebar/treeTexts';
import { LiveField } from './LiveField';

const store = () => useProjectStore.getState();

export function PartRows() {
  const parts = useProjectStore((s) => s.manuscript?.parts);
  const confirm = useConfirmDialog();
  if (!parts) return null;
  return (
    <section className="mt-4 border-t border-line pt-3">
      <h3 className="mb-2 text-xs text-ink-3">Parts</h3>
      {parts.map((part) => (
        <div key={part.id} className="group mb-1 flex items-center gap-1">
          <LiveField
            value={part.title}
            aria-label="Part title"
            onWrite={(title) => void store().patchPart(part.id, { title })}
            className="min-w-0 flex-1 rounded border border-line bg-surface-0 px-2 py-1 text-sm text-ink-1 focus:border-line-strong focus:outline-none"
          />
          <button
            type="button"
            aria-label={`Delete ${part.title}`}
            title={`Delete ${part.title}`}
            onClick={() =>
              void countSnapshotsOf(part.chapters.flatMap((c) => c.scenes.map((s) => s.id)))
                .then((copies) => confirm.ask('Delete this part?', deletePartBody(part.title, part.chapters.length, copies)))
                .then((yes) => {
                  if (yes) void store().removePart(part.id);
                })
            }
            className="ui-icon-btn ui-icon-btn-sm text-ink-3 opacity-0 hover:text-danger focus-visible:opacity-100 group-hover:opacity-100"
          >
            <X size={15} aria-hidden />
          </button>
        </div>
      ))}
      {confirm.dialog}
    </section>
  );
}
