// The live preview of the ebook: a sandboxed frame with a fixed document into
// which the book's stylesheet and HTML are written.

import { EBOOK_PREVIEW_HTML } from './frameDocuments';
import { type ResolveImage, useFrameHtml, useFrameStyle } from './useFrameContent';
import { FRAME_SANDBOX, useSandboxedFrame } from './useSandboxedFrame';

interface EbookPreviewFrameProps {
  html: string;
  css: string;
  /** 0 for as wide as the pane. */
  maxWidth: number;
  resolveImage: ResolveImage | undefined;
}

export function EbookPreviewFrame({ html, css, maxWidth, resolveImage }: EbookPreviewFrameProps) {
  const { doc, onLoad } = useSandboxedFrame();
  useFrameStyle(doc, 0, css);
  useFrameHtml(doc, html, resolveImage);
  return (
    <iframe
      title="Book preview"
      sandbox={FRAME_SANDBOX}
      srcDoc={EBOOK_PREVIEW_HTML}
      onLoad={onLoad}
      className="h-full w-full rounded-lg border border-line bg-white"
      style={maxWidth > 0 ? { maxWidth: `${String(maxWidth)}px` } : undefined}
    />
  );
}
