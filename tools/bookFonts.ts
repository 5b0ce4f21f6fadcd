// The ebook's web fonts come from the Fontsource npm packages (exact versions
// in package.json): every subset of each face that the book faces list
// (Latin, Latin Extended, and Vietnamese, Greek and Cyrillic where the family
// has them), named as fontFileName names them and served under /fonts/, with
// each family's licence under /fonts/licenses/. Nothing is copied into the
// repository; the build emits the files and the development server serves
// them straight from node_modules.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import type { Plugin } from 'vite';

import { BOOK_FONTS, faceVariants, fontFileName } from '../src/data/design/bookFonts';

export interface BookFontFile {
  /** The served name below /fonts/. */
  name: string;
  /** Where the bytes are on disk. */
  path: string;
}

export function bookFontFiles(root = process.cwd()): BookFontFile[] {
  return BOOK_FONTS.flatMap((font) => {
    const folder = resolve(root, 'node_modules/@fontsource', font.slug);
    const faces = faceVariants(font).flatMap((variant) =>
      font.subsets.map((subset) => ({
        name: fontFileName(font, variant, subset),
        path: join(folder, 'files', `${font.slug}-${subset}-${String(variant.weight)}-${variant.italic ? 'italic' : 'normal'}.woff2`),
      })));
    return [...faces, { name: `licenses/${font.slug}.txt`, path: join(folder, 'LICENSE') }];
  });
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
