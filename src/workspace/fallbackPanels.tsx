// What the frame shows where no area has joined yet: the project's title and
// words on the left, and the open inspector tab (or a note that none is
// open) on the right.

import { useMemo } from 'react';

import { totalWords } from '../data/selectors';
import { useProjectStore } from '../data/store/useProjectStore';
import { SettingsPanel } from './settings/SettingsPanel';
import type { RightPanelProps } from './viewProps';

const grouped = new Intl.NumberFormat();

export function ManuscriptLeftFallback() {
  const manuscript = useProjectStore((s) => s.manuscript);
  const words = useMemo(() => totalWords(manuscript), [manuscript]);
  if (!manuscript) return <p className="p-3 text-xs text-ink-3">Loading…</p>;
  return (
    <div className="flex flex-col gap-1 p-3">
      <h2 className="truncate text-base font-medium text-ink-1">{manuscript.project.title}</h2>
      <p className="text-xs text-ink-3">
        {grouped.format(words)} of {grouped.format(manuscript.project.targetWords)} words
      </p>
    </div>
  );
}

export function RightPanelFallback({ theme, onChangeTheme }: RightPanelProps) {
  const activeTabId = useProjectStore((s) => s.activeTabId);
  if (activeTabId !== 'settings') return <p className="p-4 text-xs text-ink-3">No panel open.</p>;
  return (
    <div className="h-full overflow-y-auto p-4">
      <SettingsPanel theme={theme} onChangeTheme={onChangeTheme} />
    </div>
  );
}

export function ManuscriptBodyFallback() {
  return <p className="p-8 text-sm text-ink-3">Nothing to show here yet.</p>;
}
