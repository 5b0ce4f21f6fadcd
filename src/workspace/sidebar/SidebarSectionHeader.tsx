import { Plus } from 'lucide-react';

export interface SidebarSectionHeaderProps {
  label: string;
  addLabel: string;
  onAdd: () => void;
}

/** A small upper-case heading over a block of the tree, with its add button. */
export function SidebarSectionHeader({ label, addLabel, onAdd }: SidebarSectionHeaderProps) {
  return (
    <div className="group mt-3 flex items-center gap-1 px-2 pb-1">
      <h3 className="min-w-0 flex-1 truncate text-[0.65rem] font-medium uppercase tracking-widest text-ink-3" title={label}>
        {label}
      </h3>
      <button type="button" className="ui-icon-btn ui-icon-btn-sm" title={addLabel} aria-label={addLabel} onClick={onAdd}>
        <Plus size={14} aria-hidden />
      </button>
    </div>
  );
}
