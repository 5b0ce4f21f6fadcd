// Serves the en-GB Hunspell files from their npm package: at "/dict/" while
// developing, and written into the build, so no copy is kept in the sources.

import dictionary from 'dictionary-en-gb';
import type { Plugin } from 'vite';

const FILES: Readonly<Record<string, Uint8Array>> = {
  'dict/en-gb.aff': dictionary.aff,
  'dict/en-gb.dic': dictionary.dic,
};

export function dictionaryFiles(): Plugin {
  return {
    name: 'quillmere-dictionary',
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const body = FILES[(request.url ?? '').replace(/^\/|\?.*$/g, '')];
        if (body === undefined) {
          next();
          return;
        }
        response.setHeader('Content-Type', 'text/plain; charset=utf-8');
        response.end(body);
      });
    },
    generateBundle() {
      for (const [fileName, source] of Object.entries(FILES)) this.emitFile({ type: 'asset', fileName, source });
    },
  };
}
