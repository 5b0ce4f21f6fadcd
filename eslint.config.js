// Lint encodes the interface's architecture as well as its hygiene: every
// rule below that is not stock names the one module allowed to do the thing.
import reactHooks from 'eslint-plugin-react-hooks';
import vitest from '@vitest/eslint-plugin';
import { defineConfig } from 'eslint/config';
import tseslint from 'typescript-eslint';

// The interface's layers, lowest first: shell, data (with the book's design
// records in data/design), ui (the widgets, theme and panel props every area
// shares), the areas, and the workspace, the application's frame, which takes
// the areas through its views table alone. A layer never imports one above
// it. Imports are relative, so a folder is matched by name after any run of
// "../"; import() is checked as well, since a view loaded on demand is still
// an import.
const AREAS = ['editor', 'planning', 'story-bible', 'print', 'publishing', 'import'];

function layerRules(folders, message) {
  const regex = `^(\\.\\./)+(${folders.join('|')})(/|$)`;
  return {
    imports: { regex, message },
    syntax: { selector: `ImportExpression[source.value=/${regex.replaceAll('/', '\\/')}/]`, message },
  };
}

function layer(files, folders, message, extra = {}) {
  const { imports, syntax } = layerRules(folders, message);
  return {
    files,
    ...(extra.ignores ? { ignores: extra.ignores } : {}),
    rules: {
      'no-restricted-imports': ['error', { paths: extra.paths ?? [], patterns: [imports] }],
      'no-restricted-syntax': ['error', syntax],
    },
  };
}

const DATA_MESSAGE = 'The data layer sits below the interface: it never imports src/ui, the workspace or an area.';
const NOT_REACT = [
  { name: 'react', message: 'The data layer never touches interface state.' },
  { name: 'zustand', message: 'The data layer never touches interface state.' },
];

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
  layer(['src/shell/**/*.{ts,tsx}'], ['data', 'ui', 'workspace', ...AREAS], 'src/shell is the lowest layer: it imports nothing else of the interface.'),
  layer(['src/data/**/*.{ts,tsx}'], ['ui', 'workspace', ...AREAS], DATA_MESSAGE),
  // Data-layer functions take and return plain records; only the store
  // (src/data/store/) holds interface state.
  layer(['src/data/{records,operations,content,undo,folders,pictures,design}/*.ts'], ['ui', 'workspace', ...AREAS], DATA_MESSAGE, {
    paths: NOT_REACT,
  }),
  layer(['src/ui/**/*.{ts,tsx}'], ['workspace', ...AREAS], 'src/ui holds what every area shares: it never imports the workspace or an area.'),
  layer(
    AREAS.map((area) => `src/${area}/**/*.{ts,tsx}`),
    ['workspace'],
    'An area never imports the workspace: shared widgets, theme and panel props are in src/ui.',
  ),
  // The frame takes the areas through its views table; its tests may arrange
  // an area directly.
  layer(['src/workspace/**/*.{ts,tsx}'], AREAS, 'The workspace takes an area only through src/workspace/views.tsx.', {
    ignores: ['src/workspace/views.tsx', 'src/workspace/**/*.test.{ts,tsx}'],
  }),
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
