import { useCallback, useEffect, useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { NewProjectDialog } from './dialogs/NewProjectDialog';
import { hideSplash, logStartupTiming } from './splash';
import { StartFallback } from './StartFallback';
import { loadThemeSettings, saveThemeSettings, type ThemeSettings } from './theme/themeSettings';
import { useConfirmOpen } from './useConfirmOpen';
import { useNoticeExpiry } from './useNoticeExpiry';
import { START_SCREEN } from './views';
import { Workspace } from './Workspace';

// The root: loading, then the start screen without a project, else the
// workspace. It holds the theme settings and which of its dialogs is open;
// everything else lives in the project store.
export function App() {
  const loading = useProjectStore((s) => s.loading);
  const currentProjectId = useProjectStore((s) => s.currentProjectId);
  const [theme, setTheme] = useState<ThemeSettings>(loadThemeSettings);
  const [newProjectOpen, setNewProjectOpen] = useState(false);
  const { confirmOpen, dialog: confirmDialog } = useConfirmOpen();
  const openNewProject = useCallback(() => { setNewProjectOpen(true); }, []);

  useEffect(() => {
    void useProjectStore.getState().load();
  }, []);
  // Also writes back, once at start, the settings as they were read.
  useEffect(() => { saveThemeSettings(theme); }, [theme]);
  useNoticeExpiry();
  useEffect(() => {
    if (loading) return;
    logStartupTiming();
    hideSplash();
  }, [loading]);

  if (loading) {
    return (
      <div className={`theme-${theme.chrome} flex h-full items-center justify-center bg-surface-1 text-xs text-ink-3`}>
        Opening project…
      </div>
    );
  }

  if (currentProjectId === undefined) {
    const Start = START_SCREEN ?? StartFallback;
    return (
      <div className="theme-ink h-full">
        <Start onNewProject={openNewProject} confirmOpen={confirmOpen} />
        {newProjectOpen && <NewProjectDialog onClose={() => { setNewProjectOpen(false); }} />}
        {confirmDialog}
      </div>
    );
  }

  return (
    <Workspace
      theme={theme}
      onChangeTheme={setTheme}
      confirmOpen={confirmOpen}
      confirmDialog={confirmDialog}
      newProjectOpen={newProjectOpen}
      onNewProject={openNewProject}
      onCloseNewProject={() => { setNewProjectOpen(false); }}
    />
  );
}
