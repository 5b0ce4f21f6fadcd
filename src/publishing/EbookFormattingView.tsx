// The formatter's centre: the whole ebook previewed at the width of a chosen
// device, with the reader and the EPUB export.

import { BookOpen, FileDown } from 'lucide-react';
import { useRef, useState } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { EbookPreviewFrame } from './EbookPreviewFrame';
import { PREVIEW_DEVICES, readPreviewDevice, storePreviewDevice, type PreviewDevice } from './previewDevices';
import { ReaderPreview } from './ReaderPreview';
import { useEbookPreview, useProjectImageResolver } from './useEbookPreview';
import { useEpubExport } from './useEpubExport';

const grouped = (n: number) => n.toLocaleString();

function undescribedText(count: number): string {
  return count === 1 ? '1 picture undescribed' : `${String(count)} pictures undescribed`;
}

function DeviceSwitch({ device, onChoose }: { device: PreviewDevice; onChoose: (device: PreviewDevice) => void }) {
  return (
    <div className="flex" role="group" aria-label="Preview width">
      {PREVIEW_DEVICES.map((choice) => (
        <button
          key={choice.id}
          type="button"
          aria-pressed={choice.id === device.id}
          title={choice.px === 0 ? 'As wide as the pane' : `${String(choice.px)}px wide`}
          className={`ui-btn ui-btn-outline rounded-none first:rounded-l last:rounded-r ${choice.id === device.id ? 'ui-btn-on' : ''}`}
          onClick={() => {
            storePreviewDevice(choice.id);
            onChoose(choice);
          }}
        >
          {choice.label}
        </button>
      ))}
    </div>
  );
}

function NothingToFormat() {
  return (
    <div className="mx-auto mt-12 flex max-w-md flex-col gap-3 rounded-lg border border-line bg-surface-1 p-6">
      <h2 className="text-lg text-ink-1">Nothing to format</h2>
      <p className="text-sm text-ink-2">
        Every scene is being left out, so there is no book to style. Check the chapters in the sidebar, or stop leaving out scene statuses.
      </p>
    </div>
  );
}

export function EbookFormattingView() {
  const preview = useEbookPreview();
  const look = useProjectStore((s) => s.bookStyle);
  const resolveImage = useProjectImageResolver();
  const [device, setDevice] = useState(readPreviewDevice);
  const [reading, setReading] = useState(false);
  const readButton = useRef<HTMLButtonElement>(null);
  const { busy, exportEpub } = useEpubExport();
  if (!preview) return null;
  const { document, sections, undescribed } = preview;
  const empty = document.sceneCount === 0;

  return (
    <div className="flex h-full min-h-0 flex-col bg-surface-0 text-ink-1">
      <header className="flex flex-wrap items-center gap-x-4 gap-y-2 border-b border-line px-4 py-2">
        <h1 className="text-sm font-semibold">Ebook Formatting</h1>
        <span className="text-sm text-ink-2">
          {grouped(document.wordCount)} words · {document.chapterCount} chapters · {sections.length} sections
        </span>
        {undescribed.length > 0 && (
          <span className="text-sm text-status-drafting" title={`No description for a screen reader: ${undescribed.join(', ')}`}>
            {undescribedText(undescribed.length)}
          </span>
        )}
        <div className="ml-auto flex items-center gap-2">
          <DeviceSwitch device={device} onChoose={setDevice} />
          <button
            ref={readButton}
            type="button"
            className="ui-btn ui-btn-outline"
            title="Read the book in pages, the way a device will show it"
            disabled={empty || sections.length === 0}
            onClick={() => { setReading(true); }}
          >
            <BookOpen size={16} aria-hidden />
            Read
          </button>
          <button type="button" className="ui-btn ui-btn-solid" disabled={busy || empty} onClick={() => { void exportEpub(document, look); }}>
            <FileDown size={16} aria-hidden />
            {busy ? 'Exporting…' : 'Export epub'}
          </button>
        </div>
      </header>
      <main className="flex min-h-0 flex-1 justify-center overflow-hidden p-4">
        {empty ? (
          <NothingToFormat />
        ) : (
          <EbookPreviewFrame html={preview.html} css={preview.css} maxWidth={device.px} resolveImage={resolveImage} />
        )}
      </main>
      {reading && (
        <ReaderPreview
          sections={sections}
          css={preview.css}
          lineHeight={look.body.lineHeight}
          title={document.title}
          resolveImage={resolveImage}
          onClose={() => {
            setReading(false);
            // Back where the author left from, as after any dialog.
            readButton.current?.focus();
          }}
        />
      )}
    </div>
  );
}
