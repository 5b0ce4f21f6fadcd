// The Compile view: the manuscript as a Markdown text or a standard
// manuscript Word file, with its settings beside it.

import { FileDown } from 'lucide-react';
import { useMemo } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import type { BookDocument } from './bookDocument';
import { CompileSettingsColumn } from './CompileSettingsColumn';
import type { CompileFormat, CompileSettings } from '../data/design/compileSettings';
import { documentToMarkdown } from './markdown';
import { useCompiledDocument } from './useCompiledDocument';
import { useCompileExport } from './useCompileExport';

export const COMPILE_FORMATS: readonly [CompileFormat, string][] = [
  ['markdown', 'Markdown'],
  ['docx', 'Word'],
];

const grouped = (n: number) => n.toLocaleString();
const setCompile = (partial: Partial<CompileSettings>) => { useProjectStore.getState().setCompile(partial); };

function NothingToCompile({ skipping }: { skipping: boolean }) {
  return (
    <div className="mx-auto mt-12 flex max-w-md flex-col gap-3 rounded-lg border border-line bg-surface-1 p-6">
      <h2 className="text-lg text-ink-1">Nothing to compile</h2>
      <p className="text-sm text-ink-2">
        Every scene is being left out. Either its chapter is unchecked, or its status is one you are skipping — new scenes start as{' '}
        <strong className="text-accent">Todo</strong>, so skipping Todo removes a whole first draft.
      </p>
      {skipping && (
        <button type="button" className="ui-btn ui-btn-outline self-start" onClick={() => { setCompile({ skipStatuses: [] }); }}>
          Stop skipping statuses
        </button>
      )}
    </div>
  );
}

function WordCard({ document }: { document: BookDocument }) {
  return (
    <div className="mx-auto mt-12 flex max-w-md flex-col gap-3 rounded-lg border border-line bg-surface-1 p-6">
      <h2 className="text-lg text-ink-1">Word document ready</h2>
      <p className="text-sm text-ink-2">
        Standard manuscript format: 12pt monospace, double spaced, one inch margins, running head, chapters starting on a new page.
      </p>
      <p className="text-sm text-ink-3">
        {grouped(document.wordCount)} words across {document.chapterCount} chapters. Switch to Markdown to read the output before compiling.
      </p>
    </div>
  );
}

export function CompileView() {
  const settings = useProjectStore((s) => s.compile);
  const document = useCompiledDocument(settings);
  // The Word view shows no text, so it writes none until the Compile button asks.
  const showsMarkdown = settings.format === 'markdown';
  const markdown = useMemo(() => (document && showsMarkdown ? documentToMarkdown(document) : ''), [document, showsMarkdown]);
  const { busy, compile } = useCompileExport();
  if (!document) return null;
  const empty = document.sceneCount === 0;

  return (
    <div className="flex h-full min-h-0 flex-col bg-surface-0 text-ink-1">
      <header className="flex items-center gap-4 border-b border-line px-4 py-2">
        <div className="flex" role="group" aria-label="Format">
          {COMPILE_FORMATS.map(([format, label]) => (
            <button
              key={format}
              type="button"
              aria-pressed={settings.format === format}
              className={`ui-btn ui-btn-outline first:rounded-r-none last:rounded-l-none ${settings.format === format ? 'ui-btn-on' : ''}`}
              onClick={() => { setCompile({ format }); }}
            >
              {label}
            </button>
          ))}
        </div>
        <span className="text-sm text-ink-2">
          {grouped(document.wordCount)} words · {document.chapterCount} chapters · {document.sceneCount} scenes
        </span>
        <button
          type="button"
          className="ui-btn ui-btn-solid ml-auto"
          disabled={busy || empty}
          onClick={() => { void compile(document, settings); }}
        >
          <FileDown size={16} aria-hidden />
          {busy ? 'Compiling…' : 'Compile'}
        </button>
      </header>
      <div className="flex min-h-0 flex-1">
        <CompileSettingsColumn settings={settings} />
        <main className="min-w-0 flex-1 overflow-y-auto p-6">
          {empty ? (
            <NothingToCompile skipping={settings.skipStatuses.length > 0} />
          ) : settings.format === 'markdown' ? (
            <pre className="font-mono text-sm break-words whitespace-pre-wrap text-ink-1">{markdown}</pre>
          ) : (
            <WordCard document={document} />
          )}
        </main>
      </div>
    </div>
  );
}
