// What the Compile view produces and how, kept in local storage for the
// installation rather than in a project.

import {
  DEFAULT_COMPILE_SETTINGS,
  type CompileFormat,
  type CompileSettings,
  type CompileTarget,
} from '../design/compileSettings';
import { STORAGE_KEYS, acceptObject, readStoredJson, writeStoredJson } from './storage';

export { DEFAULT_COMPILE_SETTINGS, type CompileFormat, type CompileSettings, type CompileTarget };

function defaults(): CompileSettings {
  return { ...DEFAULT_COMPILE_SETTINGS, excludedChapterIds: [], skipStatuses: [] };
}

function sameKind(value: unknown, fallback: unknown): boolean {
  return Array.isArray(fallback) ? Array.isArray(value) : typeof value === typeof fallback;
}

/**
 * The stored settings laid over the defaults; a format other than Markdown
 * or Word reads as the default, and so does any member of the wrong kind (a
 * hand-edited entry must not stop the Compile view from opening).
 */
export function loadCompileSettings(): CompileSettings {
  const stored = readStoredJson<Record<string, unknown> | undefined>(STORAGE_KEYS.compile, undefined, acceptObject);
  if (stored === undefined) return defaults();
  const settings: Record<string, unknown> = { ...defaults() };
  for (const [key, value] of Object.entries(stored)) {
    if (!(key in settings) || sameKind(value, settings[key])) settings[key] = value;
  }
  const format: unknown = settings.format;
  if (format !== 'markdown' && format !== 'docx') settings.format = DEFAULT_COMPILE_SETTINGS.format;
  return settings as unknown as CompileSettings;
}

export function saveCompileSettings(settings: CompileSettings): void {
  writeStoredJson(STORAGE_KEYS.compile, settings);
}
