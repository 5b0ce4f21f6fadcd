import { useState } from 'react';

import { listSnapshots } from '../../data/operations/snapshots';
import { useProjectStore } from '../../data/store/useProjectStore';
import { useConfirmDialog } from '../../ui/widgets';
import { KEPT_SHOWN_WITHOUT_ASKING, copiesLabel, listedCopies } from './copiesText';
import { CopyRow } from './CopyRow';
import { useCurrentDocument } from './useCurrentDocument';
import { useSnapshotQuery } from './useSnapshotQuery';

const NONE: never[] = [];

/** The copies kept of the document the author is working on. */
export function CopiesPanel() {
  const document = useCurrentDocument();
  const dirty = useProjectStore((s) => s.dirty);
  const copies = useSnapshotQuery(document?.id, dirty, listSnapshots) ?? NONE;
  const [showKept, setShowKept] = useState(false);
  const confirm = useConfirmDialog();

  if (!document) return <p className="text-xs text-ink-3">Open a scene, a page or a note to keep a copy of it.</p>;
  const listed = listedCopies(copies, showKept);
  const kept = copies.filter((c) => !c.auto).length;

  return (
    <div className="flex flex-col gap-3">
      <div>
        <h2 className="truncate text-base font-medium text-ink-1">{document.title}</h2>
        <p className="text-xs text-ink-3">{copiesLabel(copies.length)}</p>
      </div>
      {copies.length === 0 ? (
        <p className="text-xs leading-relaxed text-ink-3">
          Nothing kept yet. A copy is a safety net for a rewrite — take one before you change something you might want back.
        </p>
      ) : (
        <div className="rounded-lg border border-line">
          <ul>
            {listed.map((copy) => (
              <CopyRow key={copy.id} copy={copy} document={document} confirm={confirm} />
            ))}
          </ul>
          {kept > KEPT_SHOWN_WITHOUT_ASKING && (
            <button type="button" className="ui-btn ui-btn-block" onClick={() => { setShowKept((shown) => !shown); }}>
              {showKept ? 'Hide kept copies' : `Show ${String(kept)} kept copies`}
            </button>
          )}
        </div>
      )}
      <p className="text-xs leading-relaxed text-ink-3">
        Copies are kept in the project and travel with it. For the whole book at once, the project folder keeps its own
        backups on every save.
      </p>
      {confirm.dialog}
    </div>
  );
}
