export { EntityColorSettings } from './EntityColorSettings';
export { ProjectFileSection } from './ProjectFileSection';
export { SettingsPanel, type SettingsPanelProps } from './SettingsPanel';
export { MentionModeSetting, ThemeChoice } from './ThemeChoice';
