// The right panel's tabs: the scene, entries opened from mentions, the
// project, settings and the rest, one panel at a time.

import { X } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { SCENE_TAB_ID } from '../../data/store/storeTypes';
import { EntryPicker } from '../views';
import type { RightPanelProps } from '../../ui/viewProps';
import { INSPECTOR_PANELS } from './inspectorPanels';

const store = () => useProjectStore.getState();

export function Inspector({ theme, onChangeTheme }: RightPanelProps) {
  const tabs = useProjectStore((s) => s.tabs);
  const activeTabId = useProjectStore((s) => s.activeTabId);
  const active = tabs.find((t) => t.id === activeTabId);
  const Panel = active ? INSPECTOR_PANELS[active.kind] : undefined;
  return (
    <div className="flex h-full flex-col bg-surface-1">
      <div className="flex shrink-0 items-end border-b border-line pl-2 pr-1 pt-2">
        <div role="tablist" aria-label="Inspector" className="flex min-w-0 flex-1 items-end gap-0.5 overflow-x-auto">
          {tabs.map((tab) => {
            const on = tab.id === activeTabId;
            return (
              <div
                key={tab.id}
                className={`group flex shrink-0 items-center rounded-t ${on ? 'bg-surface-2 text-ink-1' : 'text-ink-3 hover:text-ink-2'}`}
              >
                <button
                  type="button"
                  role="tab"
                  aria-selected={on}
                  title={tab.label}
                  onClick={() => { store().selectTab(tab.id); }}
                  className="max-w-[8rem] truncate px-2 py-1 text-xs"
                >
                  {tab.label}
                </button>
                {tab.id !== SCENE_TAB_ID && (
                  <button
                    type="button"
                    aria-label={`Close ${tab.label}`}
                    title={`Close ${tab.label}`}
                    onClick={() => { store().closeTab(tab.id); }}
                    className="mr-1 flex h-4 w-4 items-center justify-center rounded hover:bg-raised-hover"
                  >
                    <X size={15} aria-hidden />
                  </button>
                )}
              </div>
            );
          })}
        </div>
        <div className="shrink-0 pb-1">
          <EntryPicker />
        </div>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto p-4">
        {active && Panel ? <Panel tab={active} theme={theme} onChangeTheme={onChangeTheme} /> : <p className="text-xs text-ink-3">No panel open.</p>}
      </div>
    </div>
  );
}
