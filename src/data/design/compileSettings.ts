// What a compile produces: the Compile view's own settings, its presets, and
// the settings a formatted edition compiles with from the project's book
// content.

import type { ExportTarget, SceneStatus } from '../records/records';
import type { BookContent } from './bookContent';

export type CompileFormat = 'markdown' | 'docx';
export type CompileTarget = ExportTarget;

export interface CompileSettings {
  format: CompileFormat;
  /** Decides which matter pages go in. */
  target: CompileTarget;
  excludedChapterIds: string[];
  skipStatuses: SceneStatus[];
  titlePage: boolean;
  /** Each scene is replaced by its synopsis. */
  useSynopses: boolean;
  chapterHeading: string;
  /** Empty for none. */
  chapterSubheading: string;
  /** Empty for none. */
  sceneSeparator: string;
  partHeading: string;
}

export const DEFAULT_COMPILE_SETTINGS: Readonly<CompileSettings> = Object.freeze({
  format: 'markdown',
  target: 'manuscript',
  excludedChapterIds: Object.freeze([]) as unknown as string[],
  skipStatuses: Object.freeze([]) as unknown as SceneStatus[],
  titlePage: true,
  useSynopses: false,
  chapterHeading: 'Chapter {n}',
  chapterSubheading: '{title}',
  sceneSeparator: '#',
  partHeading: '{title}',
});

export interface CompilePreset {
  id: string;
  label: string;
  hint: string;
  settings: Partial<CompileSettings>;
}

const HEADINGS = { chapterHeading: 'Chapter {n}', chapterSubheading: '{title}', partHeading: '{title}' } as const;

export const COMPILE_PRESETS: readonly CompilePreset[] = [
  {
    id: 'manuscript',
    label: 'Standard manuscript',
    hint: 'Word, double spaced, running head. What agents ask for.',
    settings: { format: 'docx', titlePage: true, useSynopses: false, ...HEADINGS, sceneSeparator: '#' },
  },
  {
    id: 'beta',
    label: 'Beta reader',
    hint: 'Word, with visible scene breaks.',
    settings: { format: 'docx', titlePage: true, useSynopses: false, ...HEADINGS, sceneSeparator: '* * *' },
  },
  {
    id: 'synopsis',
    label: 'Synopsis',
    hint: 'Your scene synopses only, as Markdown.',
    settings: { format: 'markdown', titlePage: false, useSynopses: true, ...HEADINGS, sceneSeparator: '' },
  },
];

/** The settings a formatted edition compiles with. */
export function compileSettingsFor(content: BookContent, target: CompileTarget): CompileSettings {
  return {
    format: 'markdown',
    target,
    excludedChapterIds: content.excludedChapterIds,
    skipStatuses: content.skipStatuses,
    titlePage: content.titlePage,
    useSynopses: false,
    chapterHeading: content.chapterHeading,
    chapterSubheading: content.chapterSubheading,
    sceneSeparator: '#',
    partHeading: content.partHeading,
  };
}
