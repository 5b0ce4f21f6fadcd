// The open project compiled with the given settings, compiled again only
// when the manuscript, the matter pages or the settings change.

import { useMemo } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import type { BookDocument } from './bookDocument';
import { buildDocument } from './buildDocument';
import type { CompileSettings } from '../data/design/compileSettings';

export function useCompiledDocument(settings: CompileSettings): BookDocument | undefined {
  const manuscript = useProjectStore((s) => s.manuscript);
  const matter = useProjectStore((s) => s.matter);
  return useMemo(() => (manuscript ? buildDocument(manuscript, settings, matter) : undefined), [manuscript, settings, matter]);
}
