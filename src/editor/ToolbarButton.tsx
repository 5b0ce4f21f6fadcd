import type { LucideIcon } from 'lucide-react';

export interface ToolbarButtonProps {
  label: string;
  active: boolean;
  onClick: () => void;
  icon: LucideIcon;
}

/** A 28 px square button named by its label, pressed while its format is on. */
export function ToolbarButton({ label, active, onClick, icon: Icon }: ToolbarButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-pressed={active}
      onMouseDown={(event) => { event.preventDefault(); }}
      onClick={onClick}
      className={`flex h-7 w-7 items-center justify-center rounded ${active ? 'bg-selected text-selected-ink' : 'text-ink-2 hover:bg-raised-hover hover:text-ink-1'}`}
    >
      <Icon size={15} strokeWidth={2} aria-hidden />
    </button>
  );
}
