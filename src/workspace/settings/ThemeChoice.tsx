import type { ThemeName } from '../../ui/theme/entityColors';
import { MENTION_MODES, THEME_NAMES, type MentionMode } from '../../ui/theme/themeSettings';
import { SegmentedChoice } from './SegmentedChoice';

export function ThemeChoice({ label, value, onChange }: { label: string; value: ThemeName; onChange: (v: ThemeName) => void }) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs text-ink-3">{label}</span>
      <SegmentedChoice label={label} options={THEME_NAMES} value={value} onChange={onChange} />
    </div>
  );
}

export function MentionModeSetting({ value, onChange }: { value: MentionMode; onChange: (v: MentionMode) => void }) {
  return (
    <div className="flex flex-col gap-1">
      <h3 className="text-sm font-medium text-ink-1">Mention highlights</h3>
      <p className="text-xs text-ink-3">How characters and places look in the editor.</p>
      <SegmentedChoice label="Mention highlights" options={MENTION_MODES} value={value} onChange={onChange} />
    </div>
  );
}
