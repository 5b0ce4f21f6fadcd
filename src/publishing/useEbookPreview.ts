// The open project's ebook as the formatter previews it: the document
// compiled for the ebook, its HTML sections and the preview's stylesheet,
// all computed again whenever the manuscript, the matter pages, the book
// content or the look change.

import { useMemo } from 'react';

import { projectImageUrl } from '../data/pictures/projectImages';
import { useProjectStore } from '../data/store/useProjectStore';
import type { BookDocument } from './bookDocument';
import { FONT_SUBSETS } from '../data/design/bookFonts';
import { type BookSection, renderBookSections } from './bookHtml';
import { FONT_ASSET_PREFIX, fontFaceRules } from './bookStylesheet';
import { undescribedImages } from './buildDocument';
import { compileSettingsFor } from '../data/design/compileSettings';
import type { ResolveImage } from './useFrameContent';
import { useCompiledDocument } from './useCompiledDocument';

export interface EbookPreview {
  document: BookDocument;
  sections: BookSection[];
  html: string;
  css: string;
  undescribed: string[];
}

export function useEbookPreview(): EbookPreview | undefined {
  const content = useProjectStore((s) => s.bookContent);
  const look = useProjectStore((s) => s.bookStyle);
  const settings = useMemo(() => compileSettingsFor(content, 'ebook'), [content]);
  const document = useCompiledDocument(settings);
  return useMemo(() => {
    if (!document) return undefined;
    const rendered = renderBookSections(document, look);
    return {
      document,
      sections: rendered.sections,
      html: rendered.sections.map((section) => section.html).join('\n'),
      // Every subset: the browser fetches only those the text uses.
      css: `${fontFaceRules(look, FONT_ASSET_PREFIX, FONT_SUBSETS)}\n${rendered.css}`,
      undescribed: undescribedImages(document),
    };
  }, [document, look]);
}

/** Display addresses for the open project's pictures; undefined without a project. */
export function useProjectImageResolver(): ResolveImage | undefined {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const folder = useProjectStore((s) => s.filePath);
  return useMemo(() => (projectId === undefined ? undefined : (name: string) => projectImageUrl(projectId, folder, name)), [projectId, folder]);
}
