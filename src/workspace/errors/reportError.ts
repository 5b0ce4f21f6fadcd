// Error reports: one line per distinct error, through the shell's log in the
// desktop program and to the console elsewhere. Reporting never throws:
// each step falls back, and the last fallback is silence.

import { isDesktopApp } from '../../data/folders/desktop';
import { log } from '../../shell';
import { describeThrown, redactQuotedText, TEXT_MAX_CHARS, truncateWithCount, type DescribedError } from './describeThrown';
import { createRepeatFilter } from './repeatFilter';

export const errorRepeatFilter = createRepeatFilter();

function consoleError(...parts: string[]): void {
  try {
    console.error(...parts);
  } catch {
    // Nowhere left to report to.
  }
}

/** The line to the log, or to the console when there is no log or it refused. */
function send(logged: string, consoleParts: () => string[]): void {
  if (!isDesktopApp()) {
    consoleError(...consoleParts());
    return;
  }
  log.error(logged).catch(() => { consoleError(...consoleParts()); });
}

export function reportError(value: unknown, context?: string): void {
  let described: DescribedError;
  try {
    described = describeThrown(value);
  } catch {
    described = { message: 'An error could not be described', stack: null };
  }
  const { message, stack } = described;
  const line = context === undefined ? message : `[${context}] ${message}`;
  if (!errorRepeatFilter.accept(line)) return;
  send(stack === null ? line : `${line}\n${stack}`, () => [message, stack ?? '']);
}

export function reportText(text: string, context?: string): void {
  let redacted: string;
  try {
    redacted = truncateWithCount(redactQuotedText(text), TEXT_MAX_CHARS);
  } catch {
    return;
  }
  const line = context === undefined ? redacted : `[${context}] ${redacted}`;
  if (!errorRepeatFilter.accept(line)) return;
  send(line, () => [line]);
}

let suppressedReported = false;

export function reportSuppressedRepeats(): void {
  const n = errorRepeatFilter.suppressed();
  if (suppressedReported || n === 0) return;
  suppressedReported = true;
  const text = `${String(n)} further error ${n === 1 ? 'report was' : 'reports were'} suppressed as repeats`;
  if (isDesktopApp()) {
    log.info(text).catch(() => undefined);
    return;
  }
  try {
    console.warn(text);
  } catch {
    // Nowhere left to report to.
  }
}

/** Reports uncaught errors and rejections of the page; answers the function that stops it. */
export function installErrorHandlers(target: Window): () => void {
  const onError = (event: ErrorEvent) => {
    // Pictures and scripts that fail to load have their element as target.
    if (event.target !== target && event.target !== null) return;
    reportError(event.error ?? event.message, 'uncaught');
  };
  const onRejection = (event: PromiseRejectionEvent) => {
    reportError(event.reason, 'unhandled rejection');
  };
  const onPageHide = () => {
    reportSuppressedRepeats();
  };
  target.addEventListener('error', onError);
  target.addEventListener('unhandledrejection', onRejection);
  target.addEventListener('pagehide', onPageHide);
  return () => {
    target.removeEventListener('error', onError);
    target.removeEventListener('unhandledrejection', onRejection);
    target.removeEventListener('pagehide', onPageHide);
  };
}
