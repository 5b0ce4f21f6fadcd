import { X } from 'lucide-react';

import { errorText } from '../../data/store/storeHelpers';
import { useProjectStore } from '../../data/store/useProjectStore';
import { removeDictionaryEntry } from './spellingActions';

const EMPTY: readonly string[] = [];

/** The words the author allowed, kept with the project. */
export function BookDictionary() {
  const dictionary = useProjectStore((s) => s.manuscript?.project.dictionary ?? EMPTY);
  const sorted = [...dictionary].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  const remove = (entry: string) => {
    removeDictionaryEntry(entry).catch((error: unknown) => { useProjectStore.getState().setNotice(errorText(error)); });
  };
  return (
    <section className="mt-3 border-t border-line pt-2">
      <h3 className="pb-1 text-xs font-semibold text-ink-2">
        This book’s words {sorted.length > 0 && `· ${sorted.length.toLocaleString()}`}
      </h3>
      {sorted.length === 0 ? (
        <p className="text-xs text-ink-3">
          Nothing yet. Words you allow are kept with the project and never flagged again. Character and place names are already exempt.
        </p>
      ) : (
        <ul className="flex flex-wrap gap-1">
          {sorted.map((entry) => (
            <li key={entry} className="flex items-center gap-0.5 rounded-full bg-surface-2 py-0.5 pr-0.5 pl-2 text-xs text-ink-1">
              {entry}
              <button
                type="button"
                className="rounded-full p-0.5 text-ink-3 hover:text-danger"
                aria-label={`Remove ${entry} from the dictionary`}
                title="Remove. It will be flagged again."
                onClick={() => { remove(entry); }}
              >
                <X size={10} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
