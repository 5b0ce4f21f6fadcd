// What the rest of the interface takes from publishing.

export { BookContentPanel } from './BookContentPanel';
export { CompileIncludePanel } from './CompileIncludePanel';
export { CompileView } from './CompileView';
