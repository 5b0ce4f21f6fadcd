import { useMemo, useState, type ReactNode } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { openProjectFolder, saveProjectAs, type ConfirmOpen } from '../data/store/projectFileActions';
import { useProjectStore } from '../data/store/useProjectStore';
import { useConfirmReplace } from './confirmReplace';
import { FocusExitButton } from './FocusExitButton';
import { IconRail } from './IconRail';
import { MainArea } from './MainArea';
import { NoticeToast } from './NoticeToast';
import { RightSidebar } from './RightSidebar';
import { saveAsAndKeep } from './projectCommands';
import type { ManuscriptView } from '../ui/railItems';
import { StatusLine } from './StatusLine';
import { panelLook } from '../ui/themeClasses';
import type { ThemeControlProps } from '../ui/theme/themeSettings';
import { NO_TIMELINE_FILTERS, type TimelineFilters } from '../ui/viewProps';
import { IMPORT_BANNER, RAIL_VIEWS, SPRINT_FINISHED_DIALOG } from './views';
import { WorkspacePanels } from './WorkspacePanels';

export interface WorkspaceProps extends ThemeControlProps {
  confirmOpen: ConfirmOpen;
  onNewProject: () => void;
  /** The root's dialogs, drawn in the sidebar theme. */
  children: ReactNode;
}

// The workspace of an open project: the rail, the three panels and what
// floats over them.
export function Workspace(props: WorkspaceProps) {
  const { theme, onChangeTheme, confirmOpen, onNewProject, children } = props;
  const rail = useProjectStore((s) => s.rail);
  const focusMode = useProjectStore((s) => s.focusMode);
  const canUndo = useProjectStore((s) => s.undoStack.length > 0);
  const [view, setView] = useState<ManuscriptView>('editor');
  const [timelineFilters, setTimelineFilters] = useState<TimelineFilters>(NO_TIMELINE_FILTERS);
  const chrome = useMemo(() => panelLook(theme, theme.chrome), [theme]);
  const editor = useMemo(() => panelLook(theme, theme.editor), [theme]);
  const desktop = isDesktopApp();
  const confirmReplace = useConfirmReplace();
  const store = useProjectStore.getState;
  const openFile = desktop ? () => void openProjectFolder(confirmOpen) : undefined;

  const openTab = (id: 'settings' | 'project') => {
    if (rail === 'formatter' || rail === 'print') store().setRail('manuscript');
    store().openTab(id === 'settings' ? { id, label: 'Settings', kind: 'settings' } : { id, label: 'Project', kind: 'project' });
  };

  const Left = RAIL_VIEWS[rail]?.left ?? RAIL_VIEWS.manuscript?.left;
  const Right = RAIL_VIEWS[rail]?.right ?? RAIL_VIEWS.manuscript?.right;

  return (
    <div className="flex h-full flex-col overflow-hidden">
      {IMPORT_BANNER && (
        <div className={chrome.className} style={chrome.style}>
          <IMPORT_BANNER onImport={() => void saveAsAndKeep(confirmReplace)} />
        </div>
      )}
      <div className="flex min-h-0 flex-1">
        <div className={`${chrome.className} ${focusMode ? 'focus-wash' : ''} h-full`} style={chrome.style}>
          <div className={`h-full ${focusMode ? 'is-dimmed' : ''}`}>
            <IconRail
              active={rail}
              onSelect={(next) => { store().setRail(next); }}
              onUndo={() => void store().undo()}
              canUndo={canUndo}
              onOpenSettings={() => { openTab('settings'); }}
              onSaveAs={desktop ? () => void saveProjectAs(confirmReplace) : undefined}
              onOpenFile={openFile}
            />
          </div>
        </div>
        <WorkspacePanels
          chrome={chrome}
          editor={editor}
          focusMode={focusMode}
          left={
            Left && (
              <Left
                rail={rail}
                onNewProject={onNewProject}
                onOpenFile={openFile}
                onOpenProjectSettings={() => { openTab('project'); }}
                timelineFilters={timelineFilters}
                onChangeTimelineFilters={setTimelineFilters}
              />
            )
          }
          centre={
            <MainArea
              rail={rail}
              view={view}
              onSelectView={setView}
              mentionMode={theme.mentions}
              typewriter={theme.typewriter}
              timelineFilters={timelineFilters}
            />
          }
          right={
            <RightSidebar
              panel={Right && <Right rail={rail} theme={theme} onChangeTheme={onChangeTheme} />}
              status={desktop && <StatusLine />}
            />
          }
        />
      </div>
      {focusMode && <FocusExitButton look={chrome} />}
      {SPRINT_FINISHED_DIALOG && <SPRINT_FINISHED_DIALOG />}
      <NoticeToast className={chrome.className} />
      <div className={chrome.className} style={chrome.style}>
        {children}
      </div>
    </div>
  );
}
