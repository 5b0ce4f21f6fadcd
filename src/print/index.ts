// What the rest of the interface takes from print formatting.

export { PrintFormattingView } from './PrintFormattingView';
export { describeImageResolution, type ResolutionNote } from './describeImageResolution';
export { estimatePageCount } from './estimatePageCount';
export { normalizePrintStyle } from '../data/design/normalizePrintStyle';
export { DEFAULT_PRINT_STYLE, type PrintStyle } from '../data/design/printStyle';
export { hasPrintOverrides, setPrintOverride, PRINT_OVERRIDE_KEYS, type ChapterOverrides } from './printOverrides';
export { printSectionList, type PrintSection } from './printSections';
