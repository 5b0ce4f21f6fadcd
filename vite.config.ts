import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

import { bookFonts } from './tools/bookFonts';
import { contentSecurityPolicyMeta } from './tools/contentSecurityPolicy';
import { dictionaryFiles } from './tools/dictionaryFiles';
import { openSourceNotices } from './tools/openSourceNotices';

export default defineConfig({
  plugins: [
    react(),
    tailwindcss(),
    bookFonts(),
    dictionaryFiles(),
    openSourceNotices(import.meta.dirname),
    contentSecurityPolicyMeta(),
  ],
  // The desktop shell serves dist/ from its own custom scheme, so every
  // address the build writes is absolute from the root.
  base: '/',
  build: { outDir: 'dist', emptyOutDir: true, sourcemap: false },
  server: { port: 5173, strictPort: true },
});
