// The row widgets of the Print set-up panel.

import { useId, type ReactNode } from 'react';

import { CheckboxRow, SliderRow } from '../publishing/styleRows';

export interface PrintOption<V extends string | number = string> {
  value: V;
  label: string;
  group?: string;
}

/** Options without a group first, then one group per distinct group, in order of first appearance. */
export function groupOptions<V extends string | number>(options: readonly PrintOption<V>[]): { loose: PrintOption<V>[]; groups: [string, PrintOption<V>[]][] } {
  const loose = options.filter((option) => option.group === undefined);
  const groups = new Map<string, PrintOption<V>[]>();
  for (const option of options) {
    if (option.group === undefined) continue;
    groups.set(option.group, [...(groups.get(option.group) ?? []), option]);
  }
  return { loose, groups: [...groups] };
}

interface PrintSelectRowProps<V extends string | number> {
  label: string;
  value: V;
  options: readonly PrintOption<V>[];
  onChange: (value: V) => void;
}

export function PrintSelectRow<V extends string | number>({ label, value, options, onChange }: PrintSelectRowProps<V>) {
  const id = useId();
  const { loose, groups } = groupOptions(options);
  const option = (o: PrintOption<V>) => <option key={String(o.value)} value={String(o.value)}>{o.label}</option>;
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="text-xs text-ink-2">{label}</label>
      <select
        id={id}
        className="ui-select"
        value={String(value)}
        onChange={(event) => {
          const chosen = options.find((o) => String(o.value) === event.target.value);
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

interface PrintSliderRowProps {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  suffix: string;
  warn?: boolean;
  onChange: (value: number) => void;
}

export function PrintSliderRow(props: PrintSliderRowProps) {
  return <SliderRow {...props} />;
}

export function PrintCheckboxRow({ label, value, onChange }: { label: string; value: boolean; onChange: (value: boolean) => void }) {
  return <CheckboxRow label={label} checked={value} onChange={onChange} />;
}

export function PanelHeading({ title, note, action }: { title: string; note: string; action?: ReactNode }) {
  return (
    <div className="flex flex-col gap-0.5 px-3 pt-4 pb-2">
      <div className="flex items-center justify-between gap-2">
        <h3 className="text-xs font-semibold tracking-wider text-accent uppercase">{title}</h3>
        {action}
      </div>
      <p className="text-xs text-ink-3">{note}</p>
    </div>
  );
}
