// The row widgets of the Print set-up panel.

import type { ReactNode } from 'react';

import type { Choice } from '../data/design/lookTables';
import { CheckboxRow, SelectRow, SliderRow } from '../publishing/styleRows';

export type PrintOption<V extends string | number = string> = Choice<V>;

export const PrintSelectRow = SelectRow;

export const PrintSliderRow = SliderRow;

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
