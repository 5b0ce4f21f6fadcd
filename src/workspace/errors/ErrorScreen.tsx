import { useEffect, useState, type CSSProperties } from 'react';

import { path } from '../../shell';
import { saveProject } from '../../data/store/projectFileActions';
import { reportError } from './reportError';

type Saving = 'idle' | 'busy' | 'saved' | 'failed';
type Copied = 'idle' | 'done' | 'failed';

// Inline styles only: this screen must draw even when the stylesheet or the
// theme is what failed.
const S: Record<string, CSSProperties> = {
  page: {
    position: 'fixed', inset: 0, zIndex: 10000, background: '#16222f', padding: 24, overflow: 'auto',
    fontFamily: 'system-ui, sans-serif', display: 'flex', alignItems: 'center', justifyContent: 'center',
  },
  card: { maxWidth: 460, width: '100%', margin: 'auto' },
  title: { color: '#e8edf2', fontSize: 19, fontWeight: 600, margin: '0 0 12px' },
  body: { color: '#93a3b5', fontSize: 14, lineHeight: 1.6, margin: '0 0 20px' },
  row: { display: 'flex', gap: 8, marginTop: 16, flexWrap: 'wrap' },
  primary: { background: '#7ecfc4', color: '#16222f', fontWeight: 500, border: 'none', fontSize: 14, borderRadius: 6, padding: '8px 16px', cursor: 'pointer' },
  secondary: { background: 'transparent', color: '#e8edf2', border: '1px solid #223146', fontSize: 14, borderRadius: 6, padding: '8px 16px', cursor: 'pointer' },
  warning: { color: '#e0a37a', fontSize: 13, lineHeight: 1.5, marginTop: 16 },
  detail: {
    color: '#93a3b5', fontSize: 12, fontFamily: 'monospace', background: '#223146', borderRadius: 6,
    padding: '10px 12px', marginTop: 12, overflowWrap: 'anywhere', userSelect: 'text', whiteSpace: 'pre-wrap',
  },
  hint: { color: '#93a3b5', fontSize: 12, marginTop: 12 },
  logDir: { fontFamily: 'monospace', fontSize: 12, marginTop: 4, wordBreak: 'break-all', userSelect: 'text' },
};

const SAVE_LABELS: Record<Saving, string> = { idle: 'Save a copy', busy: 'Saving…', saved: 'Saved', failed: 'Save a copy' };
const COPY_LABELS: Record<Copied, string> = { idle: 'Copy details', done: 'Copied', failed: 'Select it below' };

export function ErrorScreen({ message, stack }: { message: string; stack: string }) {
  const [saving, setSaving] = useState<Saving>('idle');
  const [copied, setCopied] = useState<Copied>('idle');
  const [logDir, setLogDir] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    path.resolveDirectory('log').then(
      (dir) => { if (current) setLogDir(dir); },
      // Outside the desktop shell there is no log folder to name.
      () => undefined,
    );
    return () => { current = false; };
  }, []);

  const save = async () => {
    setSaving('busy');
    try {
      setSaving((await saveProject()) ? 'saved' : 'failed');
    } catch (error) {
      reportError(error, 'save from error screen');
      setSaving('failed');
    }
  };
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(stack === '' ? message : `${message}\n\n${stack}`);
      setCopied('done');
    } catch {
      setCopied('failed');
    }
  };
  const reload = () => {
    try {
      window.location.reload();
    } catch {
      // Nothing more to offer; the other buttons still work.
    }
  };

  return (
    <div style={S.page}>
      <div style={S.card}>
        <h1 style={S.title}>Quillmere has stopped responding</h1>
        <p style={S.body}>
          Something went wrong while drawing the window. Your manuscript is stored separately and is almost certainly
          unharmed — save a copy before reloading, to be sure.
        </p>
        <div style={S.row}>
          <button type="button" style={S.primary} disabled={saving === 'busy'} onClick={() => void save()}>
            {SAVE_LABELS[saving]}
          </button>
          <button type="button" style={S.secondary} onClick={reload}>
            Reload
          </button>
          <button type="button" style={S.secondary} onClick={() => void copy()}>
            {COPY_LABELS[copied]}
          </button>
        </div>
        {saving === 'failed' && (
          <p style={S.warning}>That did not save. Reload and use Save as — your work is still in the app's own storage.</p>
        )}
        {/* Words the author may copy into a report, unlike the rest of the window's. */}
        <div className="selectable-text" style={S.detail}>{message}</div>
        {logDir === null ? (
          <p style={S.hint}>The details have been written to the log.</p>
        ) : (
          <div style={S.hint}>
            The details have been written to the log in
            <div className="selectable-text" style={S.logDir}>{logDir}</div>
          </div>
        )}
      </div>
    </div>
  );
}
