// What the Print set-up panel's sections share: the print style as the
// store holds it, its write, and the page-count estimate its notes use.

import { useMemo } from 'react';

import { DEFAULT_PRINT_SECTIONS, STORAGE_KEYS } from '../data/records/storage';
import { useProjectStore } from '../data/store/useProjectStore';
import { makeCollapsibleSection } from '../publishing/makeCollapsibleSection';
import { estimatePageCount } from './estimatePageCount';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import type { PrintStyle } from '../data/design/printStyle';
import { manuscriptWords } from './printSetupEdits';

export const PrintSection = makeCollapsibleSection(STORAGE_KEYS.printSections, DEFAULT_PRINT_SECTIONS);

export function setPrintStyle(style: PrintStyle): void {
  useProjectStore.getState().setPrintStyle(style);
}

export function usePrintStyle(): PrintStyle {
  const stored = useProjectStore((s) => s.printStyle);
  const bookStyle = useProjectStore((s) => s.bookStyle);
  return useMemo(() => normalizePrintStyle(stored, bookStyle), [stored, bookStyle]);
}

export function usePageEstimate(style: PrintStyle): number {
  const manuscript = useProjectStore((s) => s.manuscript);
  const words = useMemo(() => manuscriptWords(manuscript), [manuscript]);
  return estimatePageCount(words, style.page, style.bodyPt, style.leading);
}
