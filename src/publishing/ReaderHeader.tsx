// The reader preview's header: where the reader is, and its screen, text
// size and close controls.

import { X } from 'lucide-react';
import type { RefObject } from 'react';

import { READER_SCREENS, READER_TEXT_SIZES, type ReaderChoice } from './previewDevices';

function Choices({ label, choices, chosen, onChoose }: { label: string; choices: readonly ReaderChoice[]; chosen: string; onChoose: (id: string) => void }) {
  return (
    <div className="flex items-center gap-2">
      <span className="text-xs text-ink-2">{label}</span>
      <div className="flex" role="group" aria-label={label}>
        {choices.map((choice) => (
          <button
            key={choice.id}
            type="button"
            aria-pressed={choice.id === chosen}
            className={`ui-btn ui-btn-outline rounded-none first:rounded-l last:rounded-r ${choice.id === chosen ? 'ui-btn-on' : ''}`}
            onClick={() => { onChoose(choice.id); }}
          >
            {choice.label}
          </button>
        ))}
      </div>
    </div>
  );
}

interface ReaderHeaderProps {
  title: string;
  sectionTitle: string;
  screenId: string;
  textId: string;
  onScreen: (id: string) => void;
  onText: (id: string) => void;
  onClose: () => void;
  closeRef: RefObject<HTMLButtonElement | null>;
}

export function ReaderHeader({ title, sectionTitle, screenId, textId, onScreen, onText, onClose, closeRef }: ReaderHeaderProps) {
  return (
    <header className="flex items-center gap-4 border-b border-line px-4 py-2">
      <h1 className="shrink-0 text-sm font-semibold">{title}</h1>
      <span className="min-w-0 flex-1 truncate text-sm text-ink-3" aria-live="polite">{sectionTitle}</span>
      <Choices label="Reader text" choices={READER_TEXT_SIZES} chosen={textId} onChoose={onText} />
      <Choices label="Screen" choices={READER_SCREENS} chosen={screenId} onChoose={onScreen} />
      <button ref={closeRef} type="button" className="ui-icon-btn" title="Close the reader preview (Esc)" aria-label="Close the reader preview" onClick={onClose}>
        <X size={18} aria-hidden />
      </button>
    </header>
  );
}
