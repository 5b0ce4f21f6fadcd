// The panel each kind of inspector tab shows. A kind without a panel here
// shows "No panel open." and nothing opens it.

import type { ComponentType } from 'react';

import type { InspectorTab, InspectorTabKind } from '../../data/store/storeTypes';
import { CopiesPanel, EntitySheet, ProgressPanel, SelectedMatterInspector } from '../views';
import { SettingsPanel } from '../settings';
import type { ThemeSettings } from '../../ui/theme/themeSettings';
import { ProjectPanel } from './ProjectPanel';
import { SceneInspector } from './SceneInspector';

export interface InspectorPanelProps {
  tab: InspectorTab;
  theme: ThemeSettings;
  onChangeTheme: (next: ThemeSettings) => void;
}

export const INSPECTOR_PANELS: Readonly<Partial<Record<InspectorTabKind, ComponentType<InspectorPanelProps>>>> = {
  scene: () => <SceneInspector matterInspector={<SelectedMatterInspector />} />,
  entity: ({ tab }) => (tab.entityId === undefined ? null : <EntitySheet entityId={tab.entityId} />),
  project: () => <ProjectPanel />,
  settings: ({ theme, onChangeTheme }) => <SettingsPanel theme={theme} onChangeTheme={onChangeTheme} />,
  progress: () => <ProgressPanel />,
  copies: () => <CopiesPanel />,
};
