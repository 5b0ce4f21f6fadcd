export function GuideToggle({ label, hint, on, set }: { label: string; hint: string; on: boolean; set: (on: boolean) => void }) {
  return (
    <label className="flex cursor-pointer items-center gap-1.5 text-sm text-ink-2" title={hint}>
      <input
        type="checkbox"
        checked={on}
        onChange={(e) => {
          set(e.target.checked);
        }}
      />
      {label}
    </label>
  );
}
