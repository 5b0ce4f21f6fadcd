import { GripVertical } from 'lucide-react';

// The label that follows the pointer while a row is dragged; callers put it
// in the drag overlay.
export function DragChip({ label }: { label: string }) {
  return (
    <div className="flex max-w-[16rem] cursor-grabbing items-center gap-1.5 rounded-lg border border-line-strong bg-raised px-2 py-1 text-xs text-ink-1 shadow-xl">
      <GripVertical size={14} strokeWidth={2} className="shrink-0 text-ink-3" />
      <span className="truncate">{label}</span>
    </div>
  );
}
