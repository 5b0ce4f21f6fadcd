// The reader preview: the ebook in pages over the whole window, the way a
// reading device shows it, with the contents beside it.

import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';

import type { BookSection } from './bookHtml';
import { READER_FRAME_HTML } from './frameDocuments';
import { readerScreenPx, readerTextPx } from './previewDevices';
import { ReaderHeader } from './ReaderHeader';
import { readerBookHtml, readerColumnWidth, readerPageHeight, readerStylesheet } from './readerLayout';
import { type ResolveImage, useFrameHtml, useFrameStyle } from './useFrameContent';
import { useReaderKeys } from './useReaderKeys';
import { useReaderPages } from './useReaderPages';
import { FRAME_SANDBOX, useSandboxedFrame } from './useSandboxedFrame';

export interface ReaderPreviewProps {
  sections: readonly BookSection[];
  css: string;
  lineHeight: number;
  title: string;
  resolveImage?: ResolveImage | undefined;
  onClose: () => void;
}

/** The frame's inner height, followed as the window changes size. */
function useFrameHeight(frame: HTMLIFrameElement | null): number {
  const [height, setHeight] = useState(0);
  useEffect(() => {
    // The observer reports the first size as soon as it starts observing.
    if (!frame || typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(() => { setHeight(frame.clientHeight); });
    observer.observe(frame);
    return () => { observer.disconnect(); };
  }, [frame]);
  return height;
}

export function ReaderPreview({ sections, css, lineHeight, title, resolveImage, onClose }: ReaderPreviewProps) {
  const [screenId, setScreenId] = useState('medium');
  const [textId, setTextId] = useState('medium');
  const [frame, setFrame] = useState<HTMLIFrameElement | null>(null);
  const closeRef = useRef<HTMLButtonElement>(null);
  const { doc, onLoad } = useSandboxedFrame();
  const screen = readerScreenPx(screenId);
  const textPx = readerTextPx(textId);
  const frameHeight = useFrameHeight(frame);
  const html = useMemo(() => readerBookHtml(sections), [sections]);
  const readerCss = readerStylesheet(textPx, readerPageHeight(frameHeight, textPx, lineHeight), readerColumnWidth(screen));

  useFrameStyle(doc, 0, css);
  useFrameStyle(doc, 1, readerCss);
  useFrameHtml(doc, html, resolveImage);
  const layoutKey = useMemo(() => `${readerCss}\n${css}\n${html}`, [readerCss, css, html]);
  const pages = useReaderPages(doc, sections, layoutKey);
  useReaderKeys(pages.step, onClose);
  useEffect(() => { closeRef.current?.focus(); }, []);

  const pageOf = (id: string) => pages.sectionPages.find((entry) => entry.id === id)?.page ?? 0;
  return (
    <div role="dialog" aria-modal="true" aria-label="Reader preview" className="fixed inset-0 z-50 flex flex-col bg-surface-0 text-ink-1">
      <ReaderHeader
        title={title}
        sectionTitle={pages.currentSection?.title ?? title}
        screenId={screenId}
        textId={textId}
        onScreen={setScreenId}
        onText={setTextId}
        onClose={onClose}
        closeRef={closeRef}
      />
      <div className="flex min-h-0 flex-1">
        {/* The list scrolls; its entries keep their full height however many there are. */}
        <nav className="flex w-56 shrink-0 flex-col gap-1 overflow-y-auto border-r border-line p-3 *:shrink-0" aria-label="Contents">
          <h2 className="text-xs font-semibold tracking-wider text-ink-2 uppercase">Contents</h2>
          {sections.map((section) => (
            <button
              key={section.id}
              type="button"
              aria-current={section.id === pages.currentSection?.id ? 'true' : undefined}
              className={`truncate rounded px-2 py-1 text-left text-sm ${section.id === pages.currentSection?.id ? 'bg-selected text-selected-ink' : 'text-ink-2 hover:bg-raised'}`}
              onClick={() => { pages.goTo(pageOf(section.id)); }}
            >
              {section.title}
            </button>
          ))}
          <p className="mt-3 text-xs leading-snug text-ink-3">
            How the book reads, not how it will look. Every device applies its own margins and justification, overrides much of the styling, and
            lets the reader change the rest. Use Kindle Previewer on the exported file when the exact page matters.
          </p>
        </nav>
        <div className="flex min-w-0 flex-1 items-stretch justify-center gap-3 p-3">
          <button type="button" className="ui-icon-btn self-center" title="Previous page (←)" aria-label="Previous page" disabled={pages.page <= 0} onClick={() => { pages.step(-1); }}>
            <ChevronLeft size={20} aria-hidden />
          </button>
          <div className="relative h-full shrink-0 border border-line bg-white" style={{ width: `${String(screen)}px` }}>
            <iframe ref={setFrame} title="Reader preview" sandbox={FRAME_SANDBOX} srcDoc={READER_FRAME_HTML} onLoad={onLoad} className="h-full w-full" />
            {/* A click on the left half goes back a page, on the right half on. */}
            <div
              aria-hidden
              className="absolute inset-0"
              onClick={(event) => {
                const box = event.currentTarget.getBoundingClientRect();
                pages.step(event.clientX - box.left < box.width / 2 ? -1 : 1);
              }}
            />
          </div>
          <button
            type="button"
            className="ui-icon-btn self-center"
            title="Next page (→)"
            aria-label="Next page"
            disabled={pages.page >= pages.count - 1}
            onClick={() => { pages.step(1); }}
          >
            <ChevronRight size={20} aria-hidden />
          </button>
        </div>
      </div>
    </div>
  );
}
