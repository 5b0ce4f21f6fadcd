import { beforeEach, describe, expect, it, vi } from 'vitest';

// A fresh module per test: the repeat filter and the once-only flag live as
// long as the page.
async function freshReports() {
  vi.resetModules();
  return import('./reportError');
}

describe('error reports outside the desktop shell', () => {
  beforeEach(() => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });

  it('writes the same error once and tells on page hide how many repeats were dropped', async () => {
    const { reportError, reportSuppressedRepeats } = await freshReports();
    const error = new RangeError('Offset 7 is outside the scene');
    for (let i = 0; i < 10; i += 1) reportError(error, 'uncaught');
    expect(console.error).toHaveBeenCalledOnce();
    expect(console.error).toHaveBeenCalledWith('RangeError: Offset 7 is outside the scene', error.stack);
    reportSuppressedRepeats();
    reportSuppressedRepeats();
    expect(console.warn).toHaveBeenCalledExactlyOnceWith('9 further error reports were suppressed as repeats');
  });

  it('says nothing on page hide without repeats, and reports them at a later hide', async () => {
    const { reportError, reportSuppressedRepeats } = await freshReports();
    reportSuppressedRepeats();
    expect(console.warn).not.toHaveBeenCalled();
    reportError('once');
    reportError('once');
    reportSuppressedRepeats();
    expect(console.warn).toHaveBeenCalledExactlyOnceWith('1 further error report was suppressed as repeats');
  });

  it('reports uncaught errors and rejections through the installed handlers until removed', async () => {
    const { installErrorHandlers } = await freshReports();
    const target = new EventTarget() as Window;
    const remove = installErrorHandlers(target);
    const error = new Error('boom');
    target.dispatchEvent(Object.assign(new Event('error'), { error, message: 'boom' }));
    target.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason: 'refused' }));
    expect(console.error).toHaveBeenNthCalledWith(1, 'Error: boom', error.stack);
    expect(console.error).toHaveBeenNthCalledWith(2, 'refused', '');
    remove();
    target.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason: 'later' }));
    expect(console.error).toHaveBeenCalledTimes(2);
  });

  it('cuts a reported text and redacts quoted prose in it', async () => {
    const { reportText } = await freshReports();
    const quoted = 'A quoted sentence of the book, long enough';
    reportText(`in "${quoted}" ${'z'.repeat(5000)}`, 'component stack');
    const redacted = `in "[${String(quoted.length)} characters removed]" ${'z'.repeat(5000)}`;
    expect(console.error).toHaveBeenCalledExactlyOnceWith(
      `[component stack] ${redacted.slice(0, 4000)}… [${String(redacted.length - 4000)} more]`,
    );
  });
});
