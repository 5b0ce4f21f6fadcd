export interface SegmentedChoiceProps<T extends string> {
  label: string;
  options: readonly T[];
  value: T;
  onChange: (value: T) => void;
}

const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);

// A small switch of a few words, the chosen one raised.
export function SegmentedChoice<T extends string>({ label, options, value, onChange }: SegmentedChoiceProps<T>) {
  return (
    <div role="group" aria-label={label} className="flex rounded-lg border border-line p-0.5">
      {options.map((option) => (
        <button
          key={option}
          type="button"
          aria-pressed={option === value}
          className={`flex-1 rounded-md px-2 py-1 text-xs ${option === value ? 'bg-surface-2 text-ink-1' : 'text-ink-3 hover:text-ink-1'}`}
          onClick={() => { onChange(option); }}
        >
          {capitalised(option)}
        </button>
      ))}
    </div>
  );
}
