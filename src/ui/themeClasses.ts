import type { CSSProperties } from 'react';

import { entityColorVars, type ThemeName } from './theme/entityColors';
import type { ThemeSettings } from './theme/themeSettings';

export interface PanelLook {
  className: string;
  style: CSSProperties;
}

/** The theme class and entry colour variables of a panel drawn in `theme`. */
export function panelLook(settings: ThemeSettings, theme: ThemeName): PanelLook {
  return { className: `theme-${theme}`, style: entityColorVars(settings.entityColors, theme) };
}
