// The story bible: entry lists and pages, the entry picker and the read-only
// entry sheet the inspector shows for a tab of kind "entity".

export { AutoGrowTextarea } from './AutoGrowTextarea';
export { EntityList } from './EntityList';
export { EntityListPanel, EntityViewPanel } from './entityRails';
export { EntityPage } from './EntityPage';
export { EntitySheet } from './EntitySheet';
export { EntityView } from './EntityView';
export { EntryPicker, entityTab } from './EntryPicker';
export { FullSizeImageViewer } from './FullSizeImageViewer';
export { relationshipsOf, type RelationshipEntry } from './relationships';
