// The ebook's web fonts come from the Fontsource npm packages (exact versions
// in package.json): the Latin subset of each face, renamed
// {family}-{weight}-{style}.woff2 and served under /fonts/, with each
// family's licence under /fonts/licenses/. Nothing is copied into the
// repository; the build emits the files and the development server serves
// them straight from node_modules.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import type { Plugin } from 'vite';

const TEXT_FAMILIES = ['eb-garamond', 'libre-baskerville', 'crimson-pro', 'literata', 'inter'];
// Display faces have no italic.
const DISPLAY_FAMILIES = ['cinzel', 'chakra-petch', 'oswald'];

export interface BookFontFile {
  /** The served name below /fonts/. */
  name: string;
  /** Where the bytes are on disk. */
  path: string;
}

export function bookFontFiles(root = process.cwd()): BookFontFile[] {
  const files: BookFontFile[] = [];
  const add = (family: string, styles: readonly string[]) => {
    const folder = resolve(root, 'node_modules/@fontsource', family);
    for (const weight of ['400', '700'])
      for (const style of styles)
        files.push({
          name: `${family}-${weight}-${style}.woff2`,
          path: join(folder, 'files', `${family}-latin-${weight}-${style}.woff2`),
        });
    files.push({ name: `licenses/${family}.txt`, path: join(folder, 'LICENSE') });
  };
  for (const family of TEXT_FAMILIES) add(family, ['normal', 'italic']);
  for (const family of DISPLAY_FAMILIES) add(family, ['normal']);
  return files;
}

export function bookFonts(): Plugin {
  const files = new Map(bookFontFiles().map((file) => [file.name, file.path]));
  return {
    name: 'quillmere-book-fonts',
    configureServer(server) {
      server.middlewares.use('/fonts/', (request, response, next) => {
        const path = files.get(decodeURIComponent((request.url ?? '').replace(/^\//, '').split('?')[0] ?? ''));
        if (path === undefined) {
          next();
          return;
        }
        response.setHeader('Content-Type', path.endsWith('.woff2') ? 'font/woff2' : 'text/plain; charset=utf-8');
        response.end(readFileSync(path));
      });
    },
    generateBundle() {
      for (const [name, path] of files)
        this.emitFile({ type: 'asset', fileName: `fonts/${name}`, source: readFileSync(path) });
    },
  };
}
