// What the Compile view produces and how, kept in local storage for the
// installation rather than in a project.

import type { SceneStatus } from './records';
import { STORAGE_KEYS, acceptObject, readStoredJson, writeStoredJson } from './storage';

export type CompileFormat = 'markdown' | 'docx';
export type CompileTarget = 'manuscript' | 'ebook' | 'print';

export interface CompileSettings {
  format: CompileFormat;
  target: CompileTarget;
  excludedChapterIds: string[];
  skipStatuses: SceneStatus[];
  titlePage: boolean;
  useSynopses: boolean;
  /** Templates: "{n}" is the chapter's number, "{title}" its title. */
  chapterHeading: string;
  chapterSubheading: string;
  sceneSeparator: string;
  partHeading: string;
}

export const DEFAULT_COMPILE_SETTINGS: Readonly<CompileSettings> = Object.freeze({
  format: 'markdown',
  target: 'manuscript',
  excludedChapterIds: [],
  skipStatuses: [],
  titlePage: true,
  useSynopses: false,
  chapterHeading: 'Chapter {n}',
  chapterSubheading: '{title}',
  sceneSeparator: '#',
  partHeading: '{title}',
});

function defaults(): CompileSettings {
  return { ...DEFAULT_COMPILE_SETTINGS, excludedChapterIds: [], skipStatuses: [] };
}

/** The stored settings laid over the defaults; a format other than Markdown or Word reads as the default. */
export function loadCompileSettings(): CompileSettings {
  const stored = readStoredJson<Record<string, unknown> | undefined>(STORAGE_KEYS.compile, undefined, acceptObject);
  if (stored === undefined) return defaults();
  const settings = { ...defaults(), ...stored };
  const format: unknown = settings.format;
  if (format !== 'markdown' && format !== 'docx') settings.format = DEFAULT_COMPILE_SETTINGS.format;
  return settings;
}

export function saveCompileSettings(settings: CompileSettings): void {
  writeStoredJson(STORAGE_KEYS.compile, settings);
}
