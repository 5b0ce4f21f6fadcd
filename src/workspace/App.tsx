import { useCallback, useEffect, useRef, useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { ConfirmReplaceContext } from './confirmReplace';
import { OpeningGuard, ProjectShown } from './errors/OpeningGuard';
import { reportError } from './errors/reportError';
import { FrameDialogs, NO_FRAME_DIALOGS, type FrameDialogState } from './FrameDialogs';
import { NoticeToast } from './NoticeToast';
import { hideSplash, logStartupTiming } from './splash';
import { loadThemeSettings, saveThemeSettings, type ThemeSettings } from '../ui/theme/themeSettings';
import { useCloseRequest } from './useCloseRequest';
import { useConfirmOpen } from './useConfirmOpen';
import { useDesktopAutosave } from './useDesktopAutosave';
import { useFocusMode } from './useFocusMode';
import { useFolderRecheck } from './useFolderRecheck';
import { useNoticeExpiry } from './useNoticeExpiry';
import { useProjectFolderCheck } from './useProjectFolderCheck';
import { useWindowShortcuts } from './useWindowShortcuts';
import { START_SCREEN } from './views';
import { Workspace } from './Workspace';

// The root: loading, then the start screen without a project, else the
// workspace. It holds the theme settings and which of its dialogs is open;
// everything else lives in the project store.
export function App() {
  const loading = useProjectStore((s) => s.loading);
  const currentProjectId = useProjectStore((s) => s.currentProjectId);
  const [theme, setTheme] = useState<ThemeSettings>(loadThemeSettings);
  const [dialogs, setDialogs] = useState<FrameDialogState>(NO_FRAME_DIALOGS);
  const { confirmOpen, confirmReplace, dialog: confirmDialog } = useConfirmOpen();
  const openNewProject = useCallback(() => { setDialogs((d) => ({ ...d, newProject: true })); }, []);

  // Once only, even where effects run twice: a second start would take the
  // first one's project for one that failed to open.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    useProjectStore.getState().startUp().catch((error: unknown) => { reportError(error, 'start-up'); });
  }, []);
  // Also writes back, once at start, the settings as they were read.
  useEffect(() => { saveThemeSettings(theme); }, [theme]);
  useEffect(() => {
    if (loading) return;
    logStartupTiming();
    hideSplash();
  }, [loading]);
  useNoticeExpiry();
  useWindowShortcuts(confirmReplace);
  useDesktopAutosave();
  useFocusMode();
  useCloseRequest(() => { setDialogs((d) => ({ ...d, close: true })); });
  useProjectFolderCheck();
  useFolderRecheck();

  if (loading) {
    return (
      <div className={`theme-${theme.chrome} flex h-full items-center justify-center bg-surface-1 text-xs text-ink-3`}>
        Opening project…
      </div>
    );
  }

  const frameDialogs = <FrameDialogs open={dialogs} onChange={setDialogs} confirmDialog={confirmDialog} />;
  if (currentProjectId === undefined) {
    return (
      <ConfirmReplaceContext value={confirmReplace}>
        <div className="theme-ink h-full">
          <START_SCREEN onNewProject={openNewProject} confirmOpen={confirmOpen} />
          <NoticeToast className="theme-ink" />
          {frameDialogs}
        </div>
      </ConfirmReplaceContext>
    );
  }
  return (
    <ConfirmReplaceContext value={confirmReplace}>
      <OpeningGuard>
        <Workspace theme={theme} onChangeTheme={setTheme} confirmOpen={confirmOpen} onNewProject={openNewProject}>
          {frameDialogs}
        </Workspace>
        <ProjectShown />
      </OpeningGuard>
    </ConfirmReplaceContext>
  );
}
