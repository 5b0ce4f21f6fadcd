// What the rest of the interface takes from publishing.

export { BookContentPanel } from './BookContentPanel';
export { CompileIncludePanel } from './CompileIncludePanel';
export { CompileView } from './CompileView';
export { BookStylePanel } from './BookStylePanel';
export { EbookFormattingView } from './EbookFormattingView';
export { makeCollapsibleSection } from './makeCollapsibleSection';
export { ReaderPreview } from './ReaderPreview';
