import { CircleQuestionMark } from 'lucide-react';
import { useMemo, useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { useConfirmDialog } from '../ui/widgets';
import { ImportArrangeDialog } from './ImportArrangeDialog';
import { countPhrase, discardQuestion, importCounts } from './importSummary';

export interface ImportBannerProps {
  /** Saves the project to a folder, then keeps the import. */
  onImport: () => void;
}

// The bar over the workspace while an import is being arranged. It stays
// mounted while any project is shown, so the arrange dialog, which opens by
// itself the first time, stays closed once the author has closed it.
export function ImportBanner({ onImport }: ImportBannerProps) {
  const manuscript = useProjectStore((s) => s.manuscript);
  const entityCount = useProjectStore((s) => s.entities.length);
  const importedFrom = useProjectStore((s) => s.importedFrom);
  const [arranging, setArranging] = useState(true);
  const confirm = useConfirmDialog();
  const counts = useMemo(() => importCounts(manuscript), [manuscript]);

  if (manuscript?.project.provisional !== true) return null;

  const discard = async () => {
    if (await confirm.ask('Discard this import?', discardQuestion(counts, entityCount))) {
      await useProjectStore.getState().discardImport();
    }
  };

  return (
    <>
      <div role="region" aria-label="Import" className="flex items-center gap-3 border-b border-line-strong bg-surface-2 px-3 py-1.5 text-xs text-ink-2">
        <p className="min-w-0 flex-1 truncate">
          <em className="text-ink-1">Arranging an import</em> — {countPhrase(counts.chapters, 'chapter')},{' '}
          {countPhrase(counts.scenes, 'scene')}. Not saved yet.
        </p>
        <button
          type="button"
          className="ui-icon-btn ui-icon-btn-sm"
          title="What is this?"
          aria-label="What is this?"
          onClick={() => { setArranging(true); }}
        >
          <CircleQuestionMark size={15} strokeWidth={2} />
        </button>
        <button type="button" className="ui-btn" onClick={() => void discard()}>
          Discard
        </button>
        <button type="button" className="ui-btn ui-btn-solid" onClick={onImport}>
          Import
        </button>
      </div>
      {arranging && (
        <ImportArrangeDialog
          fileName={importedFrom}
          parts={counts.parts}
          chapters={counts.chapters}
          scenes={counts.scenes}
          onClose={() => { setArranging(false); }}
        />
      )}
      {confirm.dialog}
    </>
  );
}
