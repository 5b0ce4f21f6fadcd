export { ReplaceInput } from './ReplaceInput';
export { SearchPanel } from './SearchPanel';
