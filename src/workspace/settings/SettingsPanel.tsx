import { Info } from 'lucide-react';
import { lazy, Suspense, useState } from 'react';

import type { ThemeControlProps } from '../../ui/theme/themeSettings';
import { useAppIdentity } from '../useAppIdentity';
import { EntityColorSettings } from './EntityColorSettings';
import { ProjectFileSection } from './ProjectFileSection';
import { MentionModeSetting, ThemeChoice } from './ThemeChoice';

// The licence texts are large and rarely read, so they load when first opened.
const AboutDialog = lazy(() => import('../about/AboutDialog').then((m) => ({ default: m.AboutDialog })));

export type SettingsPanelProps = ThemeControlProps;

// The Settings tab: appearance, the project file and the About box.
export function SettingsPanel({ theme, onChangeTheme }: SettingsPanelProps) {
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-col gap-1">
        <h2 className="text-sm font-medium text-ink-1">Appearance</h2>
        <p className="text-xs text-ink-3">Sidebars and editor theme independently.</p>
      </div>
      <ThemeChoice label="Sidebars" value={theme.chrome} onChange={(chrome) => { onChangeTheme({ ...theme, chrome }); }} />
      <ThemeChoice label="Editor" value={theme.editor} onChange={(editor) => { onChangeTheme({ ...theme, editor }); }} />
      <MentionModeSetting value={theme.mentions} onChange={(mentions) => { onChangeTheme({ ...theme, mentions }); }} />
      <EntityColorSettings theme={theme} onChangeTheme={onChangeTheme} />
      <ProjectFileSection />
      <SettingsFooter />
    </div>
  );
}

function SettingsFooter() {
  const { name, version } = useAppIdentity();
  const [aboutOpen, setAboutOpen] = useState(false);
  return (
    <div className="flex items-center justify-between border-t border-line pt-2">
      <span className="text-xs text-ink-3">
        {name} {version}
      </span>
      <button
        type="button"
        className="ui-icon-btn ui-icon-btn-sm"
        aria-label={`About ${name}`}
        title={`About ${name}`}
        onClick={() => { setAboutOpen(true); }}
      >
        <Info size={15} />
      </button>
      {aboutOpen && (
        <Suspense fallback={null}>
          <AboutDialog onClose={() => { setAboutOpen(false); }} />
        </Suspense>
      )}
    </div>
  );
}
