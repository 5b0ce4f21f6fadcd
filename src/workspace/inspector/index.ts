export { Inspector } from './Inspector';
export { SceneInspector } from './SceneInspector';
export { ProjectPanel } from './ProjectPanel';
export { CoverChooser } from './CoverChooser';
export { CloseProjectDialog } from './CloseProjectDialog';
