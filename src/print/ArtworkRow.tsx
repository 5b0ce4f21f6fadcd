// One custom ornament: its file with a Remove button and its width, or a
// button to choose one.

import type { CustomOrnament } from '../data/design/printStyle';
import { PrintSliderRow } from './printPanelRows';
import { PRINT_NUMBERS } from '../data/design/printTables';

interface ArtworkRowProps {
  label: string;
  value: CustomOrnament;
  onChoose: () => void;
  onRemove: () => void;
  onWidth: (widthEm: number) => void;
}

export function ArtworkRow({ label, value, onChoose, onRemove, onWidth }: ArtworkRowProps) {
  if (value.file === '') {
    return (
      <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={onChoose}>
        {label} — choose an image…
      </button>
    );
  }
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center gap-2 text-xs">
        <span className="shrink-0 text-ink-2">{label}</span>
        <span className="min-w-0 flex-1 truncate font-mono text-ink-1" title={value.file}>{value.file}</span>
        <button type="button" className="ui-btn ui-btn-outline" aria-label={`Remove the custom ${label.toLowerCase()}`} onClick={onRemove}>
          Remove
        </button>
      </div>
      <PrintSliderRow label="Width" value={value.widthEm} range={PRINT_NUMBERS.customOrnamentWidthEm} onChange={onWidth} />
    </div>
  );
}
