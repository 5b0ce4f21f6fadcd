export { ManuscriptTree } from './ManuscriptTree';
export { StartScreen } from './StartScreen';
export { ProjectMenu } from './ProjectMenu';
export { JumpMenu } from './JumpMenu';
export { SidebarChapterDrop } from './SidebarChapterDrop';
export { SIDEBAR_STATUS_DOT_CLASSES } from './treeTexts';
