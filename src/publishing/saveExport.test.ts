// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../shell', async () => (await import('../data/folders/memoryShell')).shellModule);

import { memoryShell } from '../data/folders/memoryShell';
import { exportFileName, saveExport } from './saveExport';

beforeEach(() => { memoryShell.reset(); });

describe('export file names', () => {
  it.each([
    ['The Long Way Home!', 'markdown', 'the-long-way-home.md'],
    ['?!…', 'docx', 'manuscript.docx'],
    ['Café au Lait — Part 2', 'epub', 'caf-au-lait-part-2.epub'],
    ['', 'markdown', 'manuscript.md'],
  ] as const)('%j as %s is %s', (title, format, name) => {
    expect(exportFileName(title, format)).toBe(name);
  });
});

describe('saveExport', () => {
  it('writes text or bytes where the author chose, with the file name and filter offered', async () => {
    memoryShell.folders.add('/home').add('/home/a');
    memoryShell.saveAnswers.push('/home/a/book.md', '/home/a/book.epub');
    expect(await saveExport('Book', 'markdown', '# Book\n')).toBe('/home/a/book.md');
    expect(await saveExport('Book', 'epub', new Uint8Array([1, 2]))).toBe('/home/a/book.epub');
    expect(memoryShell.readText('/home/a/book.md')).toBe('# Book\n');
    expect([...(memoryShell.files.get('/home/a/book.epub') ?? [])]).toEqual([1, 2]);
    expect(memoryShell.dialogOptions[0]).toMatchObject({ defaultPath: 'book.md', filters: [{ name: 'markdown', extensions: ['md'] }] });
  });

  it('writes nothing when the dialog is cancelled', async () => {
    memoryShell.saveAnswers.push(null);
    expect(await saveExport('Book', 'docx', new Uint8Array([1]))).toBeNull();
    expect(memoryShell.calls.filter((call) => call.op.startsWith('write'))).toEqual([]);
  });

  it('downloads outside the desktop shell and releases the address', async () => {
    memoryShell.desktop = false;
    const create = vi.fn(() => 'blob:x');
    const revoke = vi.fn();
    vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke }));
    const clicks: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) { clicks.push(this.download); });
    expect(await saveExport('Book', 'markdown', 'text')).toBeNull();
    expect(clicks).toEqual(['book.md']);
    expect(revoke).toHaveBeenCalledWith('blob:x');
    expect(document.querySelector('a')).toBeNull();
  });
});
