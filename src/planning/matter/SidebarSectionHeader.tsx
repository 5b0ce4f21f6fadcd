import { Plus } from 'lucide-react';
import type { Ref } from 'react';

export interface SidebarSectionHeaderProps {
  label: string;
  onAdd: () => void;
  /** The add button's tooltip and accessible name. */
  addLabel: string;
  /** The left sidebar's Jump finds the row by this. */
  rowKey: string;
  addRef?: Ref<HTMLButtonElement>;
  addExpanded?: boolean;
}

/** A small section label of the left sidebar with its add button. */
export function SidebarSectionHeader({ label, onAdd, addLabel, rowKey, addRef, addExpanded }: SidebarSectionHeaderProps) {
  return (
    <div data-jump-row={rowKey} className="flex items-center gap-1 pl-2">
      <span className="min-w-0 flex-1 truncate text-[0.65rem] font-medium tracking-wider text-ink-3 uppercase">{label}</span>
      <button
        type="button"
        ref={addRef}
        className="ui-icon-btn ui-icon-btn-sm"
        title={addLabel}
        aria-label={addLabel}
        aria-expanded={addExpanded}
        onClick={onAdd}
      >
        <Plus size={14} strokeWidth={2} />
      </button>
    </div>
  );
}
