// A desktop shell for the print bridge's tests: the file-system and path
// commands over an in-memory disk, and the two typesetting commands played
// by functions the test gives. Like the program, the commands accept `dir`
// and `out` only inside an existing quillmere-print- folder of /tmp, and a
// folder made without `recursive` must not exist yet.

import { installFakeShell, type FakeCommand, type FakeContext, type FakeShell } from '../shell/fakeShell';

export const TEMP = '/tmp';
export const RESOURCE = '/opt/quillmere';
export const PRINT_RESOURCES = `${RESOURCE}/resources/print`;

export interface Disk {
  readonly files: Map<string, Uint8Array>;
  readonly folders: Set<string>;
  /** Sizes of sparse files: the size the file has, whatever bytes it holds. */
  readonly sizes: Map<string, number>;
  /** A message to fail a file-system command with, or undefined. */
  failWith: (cmd: string, path: string) => string | undefined;
  put(path: string, bytes: Uint8Array | string): void;
  /** Folders of /tmp whose name starts quillmere-print-. */
  printFolders(): string[];
}

export type TypesetCommand = (args: Record<string, unknown>, context: FakeContext, disk: Disk) => unknown;

const parentOf = (path: string): string => path.slice(0, Math.max(1, path.lastIndexOf('/')));

function makeDisk(): Disk {
  const disk: Disk = {
    files: new Map(),
    folders: new Set(['/', TEMP, RESOURCE]),
    sizes: new Map(),
    failWith: () => undefined,
    put(path, bytes) {
      for (let p = parentOf(path); !disk.folders.has(p); p = parentOf(p)) disk.folders.add(p);
      disk.files.set(path, typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes);
    },
    printFolders: () => [...disk.folders].filter((f) => f.startsWith(`${TEMP}/quillmere-print-`)),
  };
  return disk;
}

function inPrintFolder(disk: Disk, path: unknown): string {
  if (typeof path !== 'string') throw new Error('expected a path');
  const folder = path.split('/').slice(0, 3).join('/');
  if (!folder.startsWith(`${TEMP}/quillmere-print-`) || !disk.folders.has(folder)) {
    throw new Error('must lie inside a quillmere-print- folder of the temporary directory');
  }
  return path;
}

export interface PrintShell {
  disk: Disk;
  shell: FakeShell;
}

/** `more`: further commands (the window's, say) or ones played differently, for tests of the program around a run. */
export function installPrintShell(
  typesetters: { preview?: TypesetCommand; pdf?: TypesetCommand },
  more: Record<string, FakeCommand> = {},
): PrintShell {
  const disk = makeDisk();
  const pathOf = (args: Record<string, unknown>, cmd: string): string => {
    const path = String(args.path);
    const failure = disk.failWith(cmd, path);
    if (failure !== undefined) throw new Error(failure);
    return path;
  };
  const needFile = (path: string): Uint8Array => {
    const bytes = disk.files.get(path);
    if (!bytes) throw new Error(`${path}: No such file or directory`);
    return bytes;
  };
  const shell = installFakeShell({
    'plugin:path|resolve_directory': (args) => ({ temp: TEMP, resource: RESOURCE })[String(args.directory)],
    'plugin:fs|exists': (args) => {
      const path = pathOf(args, 'exists');
      return disk.files.has(path) || disk.folders.has(path);
    },
    'plugin:fs|mkdir': (args) => {
      const path = pathOf(args, 'mkdir');
      if (args.recursive !== true && (disk.folders.has(path) || !disk.folders.has(parentOf(path)))) {
        throw new Error(`${path}: File exists or parent missing`);
      }
      for (let p = path; !disk.folders.has(p); p = parentOf(p)) disk.folders.add(p);
    },
    'plugin:fs|read_file': (args) => {
      const path = pathOf(args, 'read_file');
      const bytes = needFile(path);
      // Like the shell: a file over the caller's limit is refused by its size.
      if (typeof args.maxBytes === 'number' && (disk.sizes.get(path) ?? bytes.length) > args.maxBytes) {
        throw new Error(`${path}: larger than ${String(args.maxBytes)} bytes`);
      }
      return bytes.slice();
    },
    'plugin:fs|write_file': (args, _context) => {
      const path = pathOf(args, 'write_file');
      if (!disk.folders.has(parentOf(path))) throw new Error(`${path}: No such file or directory`);
      const call = shell.calls.at(-1);
      disk.files.set(path, call?.payload?.slice() ?? new Uint8Array());
    },
    'plugin:fs|remove': (args) => {
      const path = pathOf(args, 'remove');
      if (args.recursive !== true) throw new Error('only folders are removed here');
      for (const p of [...disk.files.keys()]) if (p.startsWith(`${path}/`)) disk.files.delete(p);
      for (const p of [...disk.folders]) if (p === path || p.startsWith(`${path}/`)) disk.folders.delete(p);
    },
    typeset_preview: (args, context) => {
      inPrintFolder(disk, args.dir);
      if (!typesetters.preview) throw new Error('no preview in this test');
      return typesetters.preview(args, context, disk);
    },
    typeset_pdf: (args, context) => {
      const out = inPrintFolder(disk, args.out);
      if (!typesetters.pdf) throw new Error('no PDF in this test');
      const warnings = typesetters.pdf(args, context, disk);
      disk.put(out, '%PDF-1.7 fake');
      return warnings;
    },
    ...more,
  });
  return { disk, shell };
}

/** A preview command that draws `count` pages into `dir` and reports each. */
export function drawsPages(count: number, sheet: Record<string, number> = {}): TypesetCommand {
  return (args, context, disk) => {
    const names: string[] = [];
    for (let page = 1; page <= count; page += 1) {
      const name = `page-${String(page).padStart(5, '0')}.png`;
      disk.put(`${String(args.dir)}/${name}`, `png ${page}`);
      names.push(name);
      context.send(args.onPage, { count, page, name });
    }
    return [count, names, sheet];
  };
}

/**
 * A preview that draws its first page, then waits for `resume` before the
 * second; like the engine, it cannot write into a folder that is gone.
 */
export function halfwayPreview(): { command: TypesetCommand; firstPage: Promise<void>; resume: () => void } {
  let resume = (): void => undefined;
  let drawn = (): void => undefined;
  const firstPage = new Promise<void>((resolve) => { drawn = resolve; });
  const resumed = new Promise<void>((resolve) => { resume = resolve; });
  const command: TypesetCommand = async (args, context, disk) => {
    const dir = String(args.dir);
    for (const page of [1, 2]) {
      if (page === 2) await resumed;
      const name = `page-0000${String(page)}.png`;
      if (!disk.folders.has(dir)) throw new Error(`${dir}/${name}: No such file or directory`);
      disk.files.set(`${dir}/${name}`, new TextEncoder().encode(`png ${String(page)}`));
      context.send(args.onPage, { count: 2, page, name });
      drawn();
    }
    return [2, ['page-00001.png', 'page-00002.png'], {}];
  };
  return { command, firstPage, resume };
}
