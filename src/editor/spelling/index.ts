export { SpellingPanel } from './SpellingPanel';
