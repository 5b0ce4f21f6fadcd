import { Suspense, type ReactNode } from 'react';
import { Group, Panel, Separator } from 'react-resizable-panels';

import type { PanelLook } from '../ui/themeClasses';

export interface WorkspacePanelsProps {
  left: ReactNode;
  centre: ReactNode;
  right: ReactNode;
  chrome: PanelLook;
  editor: PanelLook;
  focusMode: boolean;
}

// While a view's code loads on its first opening.
const loading = <p className="p-4 text-xs text-ink-3">Loading…</p>;

// Sizes are percentage strings: this version of the panels component reads
// plain numbers as pixels.
export function WorkspacePanels({ left, centre, right, chrome, editor, focusMode }: WorkspacePanelsProps) {
  const wash = focusMode ? 'focus-wash' : '';
  const dim = focusMode ? 'is-dimmed' : '';
  const handle = `${chrome.className} w-px bg-line transition-colors hover:bg-line-strong data-[separator=active]:bg-line-strong ${focusMode ? 'is-faded' : ''}`;
  return (
    <Group orientation="horizontal" className="min-w-0 flex-1">
      <Panel id="left" defaultSize="20%" minSize="12%" maxSize="32%" collapsible className={`${chrome.className} ${wash}`} style={chrome.style}>
        <div className={`h-full overflow-hidden bg-surface-1 text-ink-1 ${dim}`}>
          <Suspense fallback={loading}>{left}</Suspense>
        </div>
      </Panel>
      <Separator className={handle} />
      <Panel id="center" minSize="30%" className={editor.className} style={editor.style}>
        <Suspense fallback={loading}>{centre}</Suspense>
      </Panel>
      <Separator className={handle} />
      <Panel id="right" defaultSize="24%" minSize="15%" maxSize="38%" collapsible className={`${chrome.className} ${wash}`} style={chrome.style}>
        <div className={`h-full overflow-hidden bg-surface-1 text-ink-1 ${dim}`}>
          <Suspense fallback={loading}>{right}</Suspense>
        </div>
      </Panel>
    </Group>
  );
}
