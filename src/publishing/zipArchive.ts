// The program's handle on ZIP files: the EPUB writer writes them, the Word
// import reads them. Entries are stored uncompressed unless asked, because
// an EPUB's `mimetype` must be and readers open stored entries fastest.

import JSZip from 'jszip';

export interface ZipArchive {
  add(path: string, data: string | Uint8Array, options?: { compress?: boolean }): void;
  /** The whole archive, entries in the order added. */
  bytes(): Promise<Uint8Array>;
  /** An entry's text, or undefined when the archive has no such entry. */
  readText(path: string): Promise<string | undefined>;
}

function wrap(zip: JSZip): ZipArchive {
  return {
    add(path, data, options = {}) {
      zip.file(path, data, { compression: options.compress === true ? 'DEFLATE' : 'STORE' });
    },
    bytes: () => zip.generateAsync({ type: 'uint8array', compression: 'STORE' }),
    async readText(path) {
      const entry = zip.file(path);
      return entry ? entry.async('string') : undefined;
    },
  };
}

export function createZipArchive(): ZipArchive {
  return wrap(new JSZip());
}

export async function openZipArchive(bytes: Uint8Array): Promise<ZipArchive> {
  return wrap(await JSZip.loadAsync(bytes));
}
