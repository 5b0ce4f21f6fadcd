// The pieces of the print artwork rows and boxes: a thumbnail, the
// resolution note and the size line.

import { TriangleAlert } from 'lucide-react';

import { useProjectImageUrl } from '../ui/widgets';
import type { ArtBox } from './artBoxes';
import { reExportText, sizeLine } from './artworkTexts';
import type { ResolutionReading } from './resolution';

export function ArtworkThumb({ name, empty }: { name: string; empty: string }) {
  const url = useProjectImageUrl(name === '' ? undefined : name);
  if (name === '') return <p className="text-xs text-ink-3">{empty}</p>;
  if (url === null) return <p className="text-xs text-ink-3">Loading…</p>;
  return <img src={url} alt="" className="h-16 max-w-full rounded border border-line object-contain" />;
}

export function ResolutionNote({ reading }: { reading: ResolutionReading | undefined }) {
  if (!reading) return null;
  if (reading.kind === 'vector') return <p className="text-xs text-status-done">Vector — sharp at any size</p>;
  if (reading.grade === 'good') return <p className="text-xs text-status-done">Above 300 ppi — good for print</p>;
  if (reading.grade === 'low') return <p className="text-xs text-status-drafting">{reading.ppi} ppi — {reExportText(reading)}</p>;
  return (
    <p className="flex items-start gap-1.5 rounded border border-danger p-2 text-xs text-ink-2">
      <TriangleAlert size={14} aria-hidden className="mt-px shrink-0 text-danger" />
      <span>
        <strong className="font-medium text-ink-1">{reading.ppi} ppi.</strong> This will print soft — {reExportText(reading)}.
      </span>
    </p>
  );
}

export function SizeLine({ box }: { box: ArtBox | null }) {
  return box ? <p className="text-xs text-ink-2">{sizeLine(box)}</p> : null;
}
