import { CaseSensitive, Replace, WholeWord, type LucideIcon } from 'lucide-react';

interface SearchOptionsRowProps {
  caseSensitive: boolean;
  wholeWord: boolean;
  replaceMode: boolean;
  onCaseSensitive: (value: boolean) => void;
  onWholeWord: (value: boolean) => void;
  onReplaceMode: (value: boolean) => void;
  /** "12 in 3 places", while a query is run. */
  summary: string | undefined;
}

function Toggle({ label, icon: Icon, pressed, onChange }: { label: string; icon: LucideIcon; pressed: boolean; onChange: (value: boolean) => void }) {
  return (
    <button
      type="button"
      className={`ui-icon-btn ${pressed ? 'bg-surface-2 text-accent' : ''}`}
      title={label}
      aria-label={label}
      aria-pressed={pressed}
      onClick={() => { onChange(!pressed); }}
    >
      <Icon size={14} aria-hidden />
    </button>
  );
}

export function SearchOptionsRow(props: SearchOptionsRowProps) {
  return (
    <div className="flex items-center gap-1">
      <Toggle label="Match case" icon={CaseSensitive} pressed={props.caseSensitive} onChange={props.onCaseSensitive} />
      <Toggle label="Whole word" icon={WholeWord} pressed={props.wholeWord} onChange={props.onWholeWord} />
      <Toggle label="Replace" icon={Replace} pressed={props.replaceMode} onChange={props.onReplaceMode} />
      {props.summary !== undefined && <span className="ml-auto truncate text-xs text-ink-3">{props.summary}</span>}
    </div>
  );
}
