import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  plugins: [react()],
  test: {
    // Pure logic runs in node; files that need a DOM say so with a
    // `// @vitest-environment jsdom` line at their top.
    environment: 'node',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/test/setup.ts'],
    restoreMocks: true,
    // The validator tests (epubcheck, LibreOffice) run beside everything else
    // and load the machine; a test is only judged hung well past any slowness.
    testTimeout: 30_000,
  },
});
