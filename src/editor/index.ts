export { ManuscriptEditor, type ManuscriptEditorProps } from './ManuscriptEditor';
export { SelectionToolbar } from './SelectionToolbar';
export { ToolbarButton } from './ToolbarButton';
export { currentEditor, setCurrentEditor } from './currentEditor';
export { scrollParentOf, typewriterScroll } from './typewriterScroll';
