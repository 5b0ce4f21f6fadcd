import type { ReactNode } from 'react';

// A control with its caption above it; the label element names the control
// inside it for assistive technology.
export function LabelledField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-1">
      <span className="text-xs text-ink-3">{label}</span>
      {children}
    </label>
  );
}
