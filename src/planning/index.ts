// The planning views and writing tools other areas mount.

export { CorkboardView } from './outline/CorkboardView';
export { OutlineView } from './outline/OutlineView';
export { SceneFilterBar } from './outline/SceneFilterBar';
export { MatterInspector } from './matter/MatterInspector';
export { MatterList, type MatterListProps } from './matter/MatterList';
export { MATTER_KIND_NOTES, MATTER_KIND_OPTIONS, MATTER_PAGE_MENU } from './matter/matterMenu';
export { SidebarSectionHeader, type SidebarSectionHeaderProps } from './matter/SidebarSectionHeader';
export { NotesPanel } from './notes/NotesPanel';
export { TimelineCentreView, TimelineLeftPanel } from './railPanels';
export { TimelineFilterPanel } from './timeline/TimelineFilterPanel';
export { TimelineView } from './timeline/TimelineView';
export { AddFieldDialog } from './fields/AddFieldDialog';
export { SceneFieldInput } from './fields/SceneFieldInput';
export { SceneFieldsEditor } from './fields/SceneFieldsEditor';
export { SceneFieldsSection } from './fields/SceneFieldsSection';
export { SprintBar } from './sprints/SprintBar';
export { SprintDialog } from './sprints/SprintDialog';
export { SprintFinishedDialog } from './sprints/SprintFinishedDialog';
export { computeSprintProgress, formatCountdown, sprintSummary, SPRINT_PRESET_MINUTES } from './sprints/sprintProgress';
export { SprintTimer } from './sprints/SprintTimer';
export { CopiesPanel } from './copies/CopiesPanel';
export { copiesLabel, storedDocWordCount, wordDeltaLabel } from './copies/copiesText';
export { useCopyCount } from './copies/useCopyCount';
export { ProgressPanel, StatRow } from './progress/ProgressPanel';
export { chartDateLabel } from './progress/progressRows';
export { WordChart } from './progress/WordChart';
export { CopiesCountLine, SelectedMatterInspector, SprintAndProgressButtons, TOOL_BUTTON, ViewCopiesButton } from './inspector/SceneTabTools';
