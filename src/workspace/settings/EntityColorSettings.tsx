import { ENTITY_TYPE_LABELS } from '../../data/operations/entityTemplates';
import { ENTITY_PALETTE, ENTITY_TYPES, PALETTE_COLOR_NAMES } from '../../ui/theme/entityColors';
import type { ThemeControlProps } from '../../ui/theme/themeSettings';

export function EntityColorSettings({ theme, onChangeTheme }: ThemeControlProps) {
  return (
    <div className="flex flex-col gap-2">
      <h3 className="text-sm font-medium text-ink-1">Entity colors</h3>
      <p className="text-xs text-ink-3">Used for mentions in the editor and for avatars.</p>
      {ENTITY_TYPES.map((kind) => {
        const plural = ENTITY_TYPE_LABELS[kind].plural;
        return (
          <div key={kind} className="flex flex-col gap-1">
            <span className="text-xs text-ink-2">{plural}</span>
            <div className="flex flex-wrap gap-1.5">
              {PALETTE_COLOR_NAMES.map((color) => {
                const chosen = theme.entityColors[kind] === color;
                return (
                  <button
                    key={color}
                    type="button"
                    title={color}
                    aria-label={`${plural}: ${color}`}
                    aria-pressed={chosen}
                    style={{ backgroundColor: ENTITY_PALETTE[color].swatch }}
                    className={`h-4 w-4 rounded-full transition-transform ${chosen ? 'scale-110 ring-2 ring-ink-1 ring-offset-1 ring-offset-surface-1' : 'hover:scale-110'}`}
                    onClick={() => { onChangeTheme({ ...theme, entityColors: { ...theme.entityColors, [kind]: color } }); }}
                  />
                );
              })}
            </div>
          </div>
        );
      })}
    </div>
  );
}
