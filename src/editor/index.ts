export { ManuscriptEditor, type ManuscriptEditorProps, type MentionMode } from './ManuscriptEditor';
export { SelectionToolbar } from './SelectionToolbar';
export { ToolbarButton } from './ToolbarButton';
export { currentEditor, setCurrentEditor } from './currentEditor';
export { flushEditorSave } from './editorSave';
export { scrollParentOf, typewriterScroll } from './typewriterScroll';
