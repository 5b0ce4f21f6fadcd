import { afterEach, describe, expect, it } from 'vitest';

import * as app from './app';
import * as appWindow from './appWindow';
import * as dialog from './dialog';
import { type FakeShell, installFakeShell } from './fakeShell';
import * as fs from './fs';
import * as log from './log';
import * as path from './path';
import * as typeset from './typeset';

let shell: FakeShell | undefined;

afterEach(() => {
  shell?.uninstall();
  shell = undefined;
});

const bytes = (...values: number[]) => new Uint8Array(values);

// Each row: the call, the wire name and arguments the shell must see, what
// the shell answers and what the caller gets back.
const WIRE_CASES: [string, () => Promise<unknown>, string, Record<string, unknown>, unknown, unknown][] = [
  ['fs.exists', () => fs.exists('/b/project.json'), 'plugin:fs|exists', { path: '/b/project.json' }, false, false],
  ['fs.mkdir', () => fs.mkdir('/b/images', { recursive: true }), 'plugin:fs|mkdir', { path: '/b/images', recursive: true }, null, undefined],
  ['fs.mkdir without options', () => fs.mkdir('/b'), 'plugin:fs|mkdir', { path: '/b' }, null, undefined],
  ['fs.mkdir private', () => fs.mkdir('/t/run', { mode: 0o700 }), 'plugin:fs|mkdir', { path: '/t/run', mode: 0o700 }, null, undefined],
  [
    'fs.readDir',
    () => fs.readDir('/b'),
    'plugin:fs|read_dir',
    { path: '/b' },
    [{ name: 'images', isDirectory: true, isFile: false, isSymlink: false }],
    [{ name: 'images', isDirectory: true, isFile: false, isSymlink: false }],
  ],
  ['fs.readFile', () => fs.readFile('/b/a.png'), 'plugin:fs|read_file', { path: '/b/a.png' }, bytes(137, 80).buffer, bytes(137, 80)],
  ['fs.readFile with a byte limit', () => fs.readFile('/b/a.md', { maxBytes: 20 }), 'plugin:fs|read_file', { path: '/b/a.md', maxBytes: 20 }, bytes(35).buffer, bytes(35)],
  ['fs.readTextFile', () => fs.readTextFile('/b/p.json'), 'plugin:fs|read_text_file', { path: '/b/p.json' }, '{}', '{}'],
  ['fs.writeTextFile', () => fs.writeTextFile('/b/p.json', 'é\n'), 'plugin:fs|write_text_file', { path: '/b/p.json', contents: 'é\n' }, null, undefined],
  ['fs.remove', () => fs.remove('/b/tmp', { recursive: true }), 'plugin:fs|remove', { path: '/b/tmp', recursive: true }, null, undefined],
  [
    'dialog.open',
    () => dialog.open({ title: 'Open', filters: [{ name: 'Word', extensions: ['docx'] }] }),
    'plugin:dialog|open',
    { title: 'Open', filters: [{ name: 'Word', extensions: ['docx'] }] },
    '/home/a/book.docx',
    '/home/a/book.docx',
  ],
  ['dialog.open, cancelled', () => dialog.open({ directory: true }), 'plugin:dialog|open', { directory: true }, null, null],
  ['dialog.open, several', () => dialog.open({ multiple: true }), 'plugin:dialog|open', { multiple: true }, ['/a', '/b'], ['/a', '/b']],
  ['dialog.save', () => dialog.save({ defaultPath: 'book.pdf' }), 'plugin:dialog|save', { defaultPath: 'book.pdf' }, '/x/book.pdf', '/x/book.pdf'],
  ['dialog.message', () => dialog.message('Saved', { kind: 'info' }), 'plugin:dialog|message', { message: 'Saved', kind: 'info' }, null, undefined],
  ['log.info', () => log.info('ready', 'App'), 'plugin:log|log', { level: 3, message: 'ready', location: 'App' }, null, undefined],
  ['log.debug', () => log.debug('noise'), 'plugin:log|log', { level: 2, message: 'noise' }, null, undefined],
  ['log.error', () => log.error('[boot] broke'), 'plugin:log|log', { level: 5, message: '[boot] broke' }, null, undefined],
  ['path.resolveDirectory', () => path.resolveDirectory('log'), 'plugin:path|resolve_directory', { directory: 'log' }, '/d/logs', '/d/logs'],
  ['path.join', () => path.join('/r', 'resources/print'), 'plugin:path|join', { paths: ['/r', 'resources/print'] }, '/r/resources/print', '/r/resources/print'],
  ['appWindow.isFullscreen', () => appWindow.isFullscreen(), 'plugin:window|is_fullscreen', {}, true, true],
  ['appWindow.setFullscreen', () => appWindow.setFullscreen(false), 'plugin:window|set_fullscreen', { value: false }, null, undefined],
  ['appWindow.destroy', () => appWindow.destroy(), 'plugin:window|destroy', {}, null, undefined],
  ['app.getName', () => app.getName(), 'plugin:app|name', {}, 'Quillmere', 'Quillmere'],
  ['app.getVersion', () => app.getVersion(), 'plugin:app|version', {}, '0.9.7', '0.9.7'],
  [
    'typeset.typesetPdf',
    () => typeset.typesetPdf({ document: '{}', printStyle: '{}', resources: '/r', bundle: null, out: '/t/book.pdf' }),
    'typeset_pdf',
    { document: '{}', printStyle: '{}', resources: '/r', bundle: null, out: '/t/book.pdf' },
    ['a.png was left out'],
    ['a.png was left out'],
  ],
];

describe('plug-in calls', () => {
  it.each(WIRE_CASES)('%s sends its wire name and arguments and answers in its own type', async (_, call, cmd, args, answer, result) => {
    shell = installFakeShell({ [cmd]: () => answer });
    expect(await call()).toEqual(result);
    expect(shell.calls.map((c) => [c.cmd, c.args])).toEqual([[cmd, args]]);
  });

  it('writes bytes as a binary payload, not among the arguments', async () => {
    shell = installFakeShell({ 'plugin:fs|write_file': () => null });
    await fs.writeFile('/b/images/a.png', new Uint8Array([0, 1, 254, 255]));
    const [call] = shell.calls;
    expect(call).toMatchObject({ transport: 'binary', args: { path: '/b/images/a.png' } });
    expect([...(call?.payload ?? [])]).toEqual([0, 1, 254, 255]);
  });

  it.each([
    ['fs.exists answering a text', 'plugin:fs|exists', 'yes', () => fs.exists('/a')],
    ['fs.readFile answering a text', 'plugin:fs|read_file', 'iVBORw0KGgo=', () => fs.readFile('/a')],
    ['fs.readDir answering bare names', 'plugin:fs|read_dir', ['a'], () => fs.readDir('/a')],
    ['dialog.open answering a list to a single choice', 'plugin:dialog|open', ['/a'], () => dialog.open()],
    ['app.getName answering nothing', 'plugin:app|name', null, () => app.getName()],
  ])('refuses %s instead of passing on a wrong result', async (_, cmd, answer, call) => {
    shell = installFakeShell({ [cmd]: () => answer });
    await expect(call()).rejects.toMatchObject({ code: 'failed', command: cmd });
  });

  it('passes on a refused path with its code and exact text', async () => {
    shell = installFakeShell({
      'plugin:fs|read_text_file': (args) => {
        throw new Error(`forbidden path: ${String(args.path)}`);
      },
    });
    await expect(fs.readTextFile('/home/a/.secret/x')).rejects.toMatchObject({
      code: 'forbidden-path',
      message: 'forbidden path: /home/a/.secret/x',
    });
  });
});

describe('typesetPreview', () => {
  const input = { document: '{}', printStyle: '{}', resources: '/r', bundle: '/b', ppi: 96, wanted: [], dir: '/t' };
  const sheet = {
    width: 432, height: 648, trimWidth: 432, trimHeight: 648, inside: 54,
    outside: 45, top: 54, bottom: 63, safeGutter: 9, safeEdge: 9,
  };

  it('reports every page on its channel before it answers', async () => {
    shell = installFakeShell({
      typeset_preview: (args, { send }) => {
        send(args.onPage, { count: 2, page: 1, name: 'page-00001.png' });
        send(args.onPage, { count: 2, page: 2, name: 'page-00002.png' });
        return [2, ['page-00001.png', 'page-00002.png'], sheet];
      },
    });
    const events: unknown[] = [];

    const result = await typeset.typesetPreview(input, (page) => events.push(page.page));
    events.push(result);

    expect(events).toEqual([1, 2, { pageCount: 2, names: ['page-00001.png', 'page-00002.png'], sheet }]);
    expect(shell.calls[0]?.args).toMatchObject({ ...input, onPage: { __channel: expect.any(Number) } });
  });

  it('passes on a count not yet known, and a restart in its place among the pages', async () => {
    shell = installFakeShell({
      typeset_preview: (args, { send }) => {
        send(args.onPage, { count: null, page: 1, name: 'page-00001.png' });
        send(args.onPage, { restart: true });
        send(args.onPage, { count: null, page: 1, name: 'page-00001.png' });
        send(args.onPage, { count: 2, page: 2, name: 'page-00002.png' });
        return [2, ['page-00001.png', 'page-00002.png'], sheet];
      },
    });
    const events: unknown[] = [];

    await typeset.typesetPreview(
      input,
      (page) => events.push([page.page, page.count]),
      () => events.push('restart'),
    );

    expect(events).toEqual([[1, null], 'restart', [1, null], [2, 2]]);
  });

  it('passes on the engine\'s error text unchanged', async () => {
    shell = installFakeShell({
      typeset_preview: () => {
        throw new Error('print style: unknown trim size "B9"');
      },
    });
    await expect(typeset.typesetPreview(input)).rejects.toMatchObject({
      code: 'failed',
      message: 'print style: unknown trim size "B9"',
    });
  });
});
