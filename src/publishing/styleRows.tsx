// The rows of the style panels: a label and one control each.

import { useId, type CSSProperties, type ReactNode } from 'react';

import { blurOnEnterOrEscape } from '../ui/widgets';
import { groupChoices, rangeFill, sliderValueText } from './lookEdits';
import type { Choice, NumberSetting } from '../data/design/lookTables';
import { useEditDraft } from './useEditDraft';

export function Note({ children, tone = 'plain' }: { children: ReactNode; tone?: 'plain' | 'caution' }) {
  return <p className={`text-xs leading-snug ${tone === 'caution' ? 'text-status-drafting' : 'text-ink-3'}`}>{children}</p>;
}

interface SelectRowProps<V extends string | number> {
  label: string;
  value: V;
  options: readonly Choice<V>[];
  onChange: (value: V) => void;
}

export function SelectRow<V extends string | number>({ label, value, options, onChange }: SelectRowProps<V>) {
  const id = useId();
  const { loose, groups } = groupChoices(options);
  const option = (o: Choice<V>) => <option key={String(o.value)} value={String(o.value)}>{o.label}</option>;
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="text-xs text-ink-2">{label}</label>
      <select
        id={id}
        className="ui-select"
        value={String(value)}
        onChange={(event) => {
          const chosen = options.find((option) => String(option.value) === event.target.value);
          if (chosen) onChange(chosen.value);
        }}
      >
        {loose.map(option)}
        {groups.map(([group, members]) => (
          <optgroup key={group} label={group}>{members.map(option)}</optgroup>
        ))}
      </select>
    </div>
  );
}

export function CheckboxRow({ label, checked, onChange }: { label: string; checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="flex items-center gap-2 text-sm text-ink-1">
      <input type="checkbox" checked={checked} onChange={(event) => { onChange(event.target.checked); }} />
      {label}
    </label>
  );
}

export interface SliderRowProps {
  label: string;
  value: number;
  /** The slider's range, step and suffix, from the table its setting is read by. */
  range: NumberSetting;
  warn?: boolean;
  onChange: (value: number) => void;
}

export function SliderRow({ label, value, range, warn = false, onChange }: SliderRowProps) {
  const { min, max, step, suffix } = range;
  const id = useId();
  const { shown, change, release } = useEditDraft(value, onChange);
  return (
    <div className="flex flex-col gap-1">
      <div className="flex items-baseline justify-between gap-2 text-xs">
        <label htmlFor={id} className="text-ink-2">{label}</label>
        <span className={`font-mono ${warn ? 'text-danger' : 'text-ink-1'}`}>{sliderValueText(shown, suffix)}</span>
      </div>
      <input
        id={id}
        type="range"
        className="ui-range"
        min={min}
        max={max}
        step={step}
        value={shown}
        style={{ '--fill': rangeFill(shown, min, max) } as CSSProperties}
        onChange={(event) => { change(Number(event.target.value)); }}
        onBlur={release}
      />
    </div>
  );
}

export function TextRow({ label, value, onChange }: { label: string; value: string; onChange: (text: string) => void }) {
  const id = useId();
  const { shown, change, release } = useEditDraft(value, onChange);
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="text-xs text-ink-2">{label}</label>
      <input
        id={id}
        type="text"
        className="rounded border border-line bg-surface-0 px-2 py-1 font-mono text-xs text-ink-1"
        value={shown}
        onChange={(event) => { change(event.target.value); }}
        onBlur={release}
        onKeyDown={blurOnEnterOrEscape}
      />
    </div>
  );
}
