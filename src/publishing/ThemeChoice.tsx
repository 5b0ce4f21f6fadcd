// The theme buttons and note of the Book style and Print set-up panels.

import { BOOK_THEMES, type BookTheme } from './bookThemes';
import { Note } from './styleRows';

interface ThemeChoiceProps {
  themeId: string;
  /** Shown while the look names no theme. */
  customNote: string;
  onChoose: (theme: BookTheme) => void;
}

export function ThemeChoice({ themeId, customNote, onChoose }: ThemeChoiceProps) {
  const current = BOOK_THEMES.find((theme) => theme.id === themeId);
  return (
    <>
      <div className="flex flex-col gap-1">
        {BOOK_THEMES.map((theme) => (
          <button
            key={theme.id}
            type="button"
            title={theme.hint}
            aria-pressed={theme.id === themeId}
            className={`ui-btn ui-btn-block ${theme.id === themeId ? 'ui-btn-solid' : 'ui-btn-outline'}`}
            onClick={() => { onChoose(theme); }}
          >
            {theme.label}
          </button>
        ))}
      </div>
      <Note>{current ? current.hint : customNote}</Note>
    </>
  );
}
