import { useRef } from 'react';

import { isDesktopApp } from '../data/desktop';
import { importProjectText, openProjectFolder } from '../data/store/projectFileActions';
import type { StartScreenProps } from './viewProps';

// The way in without a project until the full start screen joins: a
// heading, a new project, or an existing one opened.
export function StartFallback({ onNewProject, confirmOpen }: StartScreenProps) {
  const fileInput = useRef<HTMLInputElement>(null);
  const open = () => {
    if (isDesktopApp()) void openProjectFolder(confirmOpen);
    else fileInput.current?.click();
  };
  return (
    <div className="flex h-full flex-col items-center justify-center gap-6 bg-surface-1 p-6 text-ink-1">
      <h1 className="text-xl font-medium">Quillmere</h1>
      <div className="flex w-full max-w-[16rem] flex-col gap-2">
        <button type="button" className="ui-btn ui-btn-solid ui-btn-block py-2 text-sm" onClick={onNewProject}>
          New project
        </button>
        <button type="button" className="ui-btn ui-btn-outline ui-btn-block py-2 text-sm" onClick={open}>
          Open a project folder
        </button>
      </div>
      <input
        ref={fileInput}
        type="file"
        accept="application/json,.json"
        className="hidden"
        onChange={(event) => {
          const file = event.target.files?.[0];
          // Cleared, so choosing the same file again reads it again.
          event.target.value = '';
          if (file) void file.text().then((text) => importProjectText(text, confirmOpen));
        }}
      />
    </div>
  );
}
