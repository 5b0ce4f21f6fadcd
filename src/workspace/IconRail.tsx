import { FolderOpen, Save, Settings, Undo2, type LucideIcon } from 'lucide-react';

import type { RailId } from '../data/store/storeTypes';
import { LOWER_RAIL_ITEMS, RAIL_ITEMS, type RailItem } from '../ui/railItems';
import { RAIL_VIEWS } from './views';

export interface IconRailProps {
  active: RailId;
  onSelect: (rail: RailId) => void;
  onOpenSettings?: (() => void) | undefined;
  onSaveAs?: (() => void) | undefined;
  onOpenFile?: (() => void) | undefined;
  onUndo: () => void;
  canUndo: boolean;
}

/** A rail's button shows once its view has joined the workspace. */
function available(items: readonly RailItem[]): RailItem[] {
  return items.filter((item) => item.id === 'manuscript' || RAIL_VIEWS[item.id] !== undefined);
}

interface RailButtonProps {
  label: string;
  tooltip?: string;
  icon: LucideIcon;
  /** Only rail buttons have a selected state. */
  selected?: boolean;
  disabled?: boolean;
  onClick: () => void;
}

function RailButton({ label, tooltip = label, icon: Icon, selected, disabled = false, onClick }: RailButtonProps) {
  const look = selected === true ? 'bg-surface-2 text-ink-1' : 'text-ink-3 hover:bg-surface-2 hover:text-ink-1';
  return (
    <button
      type="button"
      aria-label={label}
      title={tooltip}
      aria-pressed={selected}
      disabled={disabled}
      onClick={onClick}
      className={`flex h-[2.25rem] w-[2.25rem] shrink-0 items-center justify-center rounded-lg transition-colors disabled:opacity-30 disabled:hover:bg-transparent ${look}`}
    >
      <Icon size={20} strokeWidth={1.75} />
    </button>
  );
}

// The vertical strip at the window's left: the views, undo, the project-file
// buttons of the desktop shell, the publishing views and the settings.
export function IconRail({ active, onSelect, onOpenSettings, onSaveAs, onOpenFile, onUndo, canUndo }: IconRailProps) {
  const railButton = (item: RailItem) => (
    <RailButton
      key={item.id}
      label={item.label}
      icon={item.icon}
      selected={item.id === active}
      onClick={() => { onSelect(item.id); }}
    />
  );
  return (
    <nav
      aria-label="Views"
      className="flex h-full w-[3rem] shrink-0 flex-col items-center gap-1 overflow-y-auto bg-surface-0 py-2"
    >
      {available(RAIL_ITEMS).map(railButton)}
      <div className="flex-1" />
      <RailButton
        label="Undo"
        tooltip={canUndo ? 'Undo (Ctrl+Z)' : 'Nothing to undo'}
        icon={Undo2}
        disabled={!canUndo}
        onClick={onUndo}
      />
      {onSaveAs && <RailButton label="Save as" tooltip="Save as…" icon={Save} onClick={onSaveAs} />}
      {onOpenFile && <RailButton label="Open" icon={FolderOpen} onClick={onOpenFile} />}
      {available(LOWER_RAIL_ITEMS).map(railButton)}
      {onOpenSettings && (
        <>
          <div className="my-1 h-px w-6 bg-line" />
          <RailButton label="Settings" icon={Settings} onClick={onOpenSettings} />
        </>
      )}
    </nav>
  );
}
