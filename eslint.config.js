// Lint encodes the interface's architecture as well as its hygiene: every
// rule below that is not stock names the one module allowed to do the thing.
import reactHooks from 'eslint-plugin-react-hooks';
import vitest from '@vitest/eslint-plugin';
import { defineConfig } from 'eslint/config';
import tseslint from 'typescript-eslint';

export default defineConfig([
  { ignores: ['dist/**', 'build*/**', 'node_modules/**', 'resources/**', 'e2e/**', 'public/**'] },
  {
    files: ['src/**/*.{ts,tsx}'],
    extends: [tseslint.configs.strictTypeChecked],
    languageOptions: { parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname } },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    extends: [reactHooks.configs.flat.recommended],
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    rules: {
      '@typescript-eslint/no-floating-promises': 'error',
      '@typescript-eslint/restrict-template-expressions': ['error', { allowNumber: true }],
      // A leading underscore marks what is dropped on purpose (rest siblings, unused parameters).
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
      'no-restricted-globals': [
        'error',
        { name: 'localStorage', message: 'Use the helpers of src/data/records/storage.ts, which never throw.' },
      ],
      'no-restricted-properties': [
        'error',
        {
          object: 'URL',
          property: 'createObjectURL',
          message: 'Object addresses are made and released by the modules that own them (project pictures, picture codec, preview pages).',
        },
      ],
    },
  },
  {
    // The one module that touches browser storage, and tests that arrange it.
    files: ['src/data/records/storage.ts', 'src/**/*.test.{ts,tsx}', 'src/**/storeTestSupport.ts', 'src/**/testStorage.ts'],
    rules: { 'no-restricted-globals': 'off' },
  },
  {
    // Modules that own object addresses: each creates and revokes its own.
    files: ['src/data/pictures/projectImages.ts', 'src/data/pictures/browserPictureCodec.ts', 'src/**/objectUrls.ts', 'src/**/*.test.{ts,tsx}'],
    rules: { 'no-restricted-properties': 'off' },
  },
  {
    // Data-layer functions take and return plain records; only the store
    // (src/data/store/) holds interface state.
    files: ['src/data/{records,operations,content,undo,folders,pictures}/*.ts'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          paths: [
            { name: 'react', message: 'The data layer never touches interface state.' },
            { name: 'zustand', message: 'The data layer never touches interface state.' },
          ],
        },
      ],
    },
  },
  {
    files: ['src/**/*.test.{ts,tsx}'],
    plugins: { vitest },
    rules: {
      'vitest/no-focused-tests': 'error',
      'vitest/no-disabled-tests': 'error',
      // Fakes of asynchronous interfaces are often async without awaiting anything.
      '@typescript-eslint/require-await': 'off',
      // Matchers such as expect.any() are typed any by Vitest.
      '@typescript-eslint/no-unsafe-assignment': 'off',
      '@typescript-eslint/unbound-method': 'off',
    },
  },
]);
