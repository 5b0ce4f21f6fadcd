// The book look: the typographic design of the finished book, as the
// project record stores it for the ebook and the print style for print.
//
// Stored looks come from older versions and hand-edited files, and their
// values go into the ebook's stylesheet and the engine's print style, so
// reading one never fails and never passes a value through unchecked: a
// missing member, or one that is not among its menu's choices or is no
// number the book can be set with, takes the default's; members the look
// does not know are carried along.

import { PRINT_ORNAMENTS } from './printTables';
import { bookFont, type BookFont } from './bookFonts';
import { ALIGNMENTS, ALL_FACES, CASES, DROP_CAP_DEPTHS, DROP_CAP_STYLES, keepsNumber, LOOK_NUMBERS, ORNAMENT_POSITIONS, type Choice, type NumberSetting } from './lookTables';

export type HeadingCase = 'title' | 'upper' | 'smallcaps';
export type DropCap = 'none' | 'sunken' | 'raised';

export interface BodyStyle {
  fontId: string;
  /** A multiple of the reader's own text size. */
  sizeEm: number;
  lineHeight: number;
  justified: boolean;
  /** 0 separates paragraphs by space instead. */
  indentEm: number;
}

export interface ChapterStyle {
  fontId: string;
  sizeEm: number;
  case: HeadingCase;
  align: 'left' | 'center';
  spaceAbovePct: number;
  ornament: string;
  ornamentPosition: 'above' | 'below';
  /** Print only. */
  openerGapEm: number;
  dropCap: DropCap;
  dropCapLines: number;
  dropCapFontId: string;
}

export interface SceneBreakStyle {
  ornament: string;
  /** Print only. */
  gapEm: number;
}

export interface PartStyle {
  fontId: string;
  sizeEm: number;
  case: HeadingCase;
  spaceAbovePct: number;
  ornament: string;
}

export interface TitlePageStyle {
  fontId: string;
  titleSizeEm: number;
  case: HeadingCase;
  spaceAbovePct: number;
}

export interface Look {
  /** A theme's id, or `custom` once anything was changed by hand. */
  themeId: string;
  smartPunctuation: boolean;
  body: BodyStyle;
  chapter: ChapterStyle;
  sceneBreak: SceneBreakStyle;
  part: PartStyle;
  titlePage: TitlePageStyle;
  print: Record<string, never>;
}

function deepFreeze<T extends object>(value: T): Readonly<T> {
  for (const member of Object.values(value)) if (typeof member === 'object' && member !== null) Object.freeze(member);
  return Object.freeze(value);
}

export const DEFAULT_LOOK: Readonly<Look> = deepFreeze({
  themeId: 'classic',
  smartPunctuation: true,
  body: { fontId: 'garamond', sizeEm: 1, lineHeight: 1.5, justified: true, indentEm: 1.5 },
  chapter: {
    fontId: 'garamond',
    sizeEm: 1.67,
    case: 'smallcaps',
    align: 'center',
    spaceAbovePct: 18,
    ornament: 'fleuron',
    ornamentPosition: 'below',
    openerGapEm: 2,
    dropCap: 'sunken',
    dropCapLines: 3,
    dropCapFontId: 'garamond',
  },
  sceneBreak: { ornament: 'fleuron', gapEm: 1.2 },
  part: { fontId: 'garamond', sizeEm: 2.33, case: 'smallcaps', spaceAbovePct: 30, ornament: 'none' },
  titlePage: { fontId: 'garamond', titleSizeEm: 2.83, case: 'title', spaceAbovePct: 25 },
  print: {},
} satisfies Look);

type Stored = Record<string, unknown>;

function isObject(value: unknown): value is Stored {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function twoPlaces(value: number): number {
  return Math.round(value * 100) / 100;
}

/**
 * An older look kept its sizes in points; they become ems relative to the
 * body (the body itself relative to a 12 pt reader size). Each em member is
 * set only while it is absent, so a size the author has set since is never
 * overwritten by a conversion of the old points still carried in the record.
 */
export function migrateLookSizes(stored: Stored): Stored {
  const body = stored.body;
  if (!isObject(body)) return stored;
  const points = body.sizePt;
  if (typeof points !== 'number' || !(points > 0)) return stored;
  const converted = (group: unknown, pointKey: string, emKey: string, base: number): unknown => {
    if (!isObject(group)) return group;
    const value = group[pointKey];
    if (typeof value !== 'number' || group[emKey] !== undefined) return group;
    return { ...group, [emKey]: twoPlaces(value / base) };
  };
  const result: Stored = { ...stored, body: converted(body, 'sizePt', 'sizeEm', 12) };
  for (const key of ['chapter', 'part']) {
    if (key in stored) result[key] = converted(stored[key], 'sizePt', 'sizeEm', points);
  }
  if ('titlePage' in stored) result.titlePage = converted(stored.titlePage, 'titleSizePt', 'titleSizeEm', points);
  return result;
}

type Check = (value: unknown) => boolean;
type GroupName = 'body' | 'chapter' | 'sceneBreak' | 'part' | 'titlePage';

const among = (choices: readonly Choice<string | number>[]): Check => {
  const values: readonly unknown[] = choices.map((choice) => choice.value);
  return (value) => values.includes(value);
};
const number = (setting: NumberSetting): Check => (value) => keepsNumber(setting, value);
const flag: Check = (value) => typeof value === 'boolean';
const face = among(ALL_FACES);
// Print ornaments include every glyph ornament of the ebook, so one list
// serves both editions' looks; the ebook draws nothing for a print-only one.
const ornament = among(PRINT_ORNAMENTS.map((o) => ({ value: o.id, label: o.label })));
const letterCase = among(CASES);

const RULES: { [G in GroupName]: Record<keyof Look[G], Check> } = {
  body: {
    fontId: face,
    sizeEm: number(LOOK_NUMBERS.body.sizeEm),
    lineHeight: number(LOOK_NUMBERS.body.lineHeight),
    justified: flag,
    indentEm: number(LOOK_NUMBERS.body.indentEm),
  },
  chapter: {
    fontId: face,
    sizeEm: number(LOOK_NUMBERS.chapter.sizeEm),
    case: letterCase,
    align: among(ALIGNMENTS),
    spaceAbovePct: number(LOOK_NUMBERS.chapter.spaceAbovePct),
    ornament,
    ornamentPosition: among(ORNAMENT_POSITIONS),
    openerGapEm: number(LOOK_NUMBERS.chapter.openerGapEm),
    dropCap: among(DROP_CAP_STYLES),
    dropCapLines: among(DROP_CAP_DEPTHS),
    dropCapFontId: face,
  },
  sceneBreak: { ornament, gapEm: number(LOOK_NUMBERS.sceneBreak.gapEm) },
  part: {
    fontId: face,
    sizeEm: number(LOOK_NUMBERS.part.sizeEm),
    case: letterCase,
    spaceAbovePct: number(LOOK_NUMBERS.part.spaceAbovePct),
    ornament,
  },
  titlePage: {
    fontId: face,
    titleSizeEm: number(LOOK_NUMBERS.titlePage.titleSizeEm),
    case: letterCase,
    spaceAbovePct: number(LOOK_NUMBERS.titlePage.spaceAbovePct),
  },
};

/** The default group with every stored member that passes its check laid over it. */
function group<G extends GroupName>(name: G, stored: unknown): Look[G] {
  const defaults = DEFAULT_LOOK[name] as unknown as Stored;
  if (!isObject(stored)) return { ...defaults } as unknown as Look[G];
  const result: Stored = { ...stored };
  const rules: Record<string, Check> = RULES[name];
  for (const [key, check] of Object.entries(rules)) {
    if (!check(result[key])) result[key] = defaults[key];
  }
  return result as unknown as Look[G];
}

export function normalizeLook(stored: unknown): Look {
  if (!isObject(stored)) return DEFAULT_LOOK;
  const look = migrateLookSizes(stored);
  return {
    themeId: typeof look.themeId === 'string' ? look.themeId : DEFAULT_LOOK.themeId,
    smartPunctuation: typeof look.smartPunctuation === 'boolean' ? look.smartPunctuation : DEFAULT_LOOK.smartPunctuation,
    body: group('body', look.body),
    chapter: group('chapter', look.chapter),
    sceneBreak: group('sceneBreak', look.sceneBreak),
    part: group('part', look.part),
    titlePage: group('titlePage', look.titlePage),
    print: {},
  };
}

/** The faces a look uses, each once, in order of first use. */
export function fontsOfLook(look: Look): BookFont[] {
  const ids = [look.body.fontId, look.chapter.fontId, look.part.fontId, look.titlePage.fontId];
  if (look.chapter.dropCap !== 'none') ids.push(look.chapter.dropCapFontId);
  // Unknown ids all fall back to Garamond, so faces are made distinct again:
  // a face listed twice would be packed twice into an EPUB.
  return [...new Set([...new Set(ids)].map(bookFont))];
}
