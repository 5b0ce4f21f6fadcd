// Reading a stored print style. Each stored value is checked on its own, and
// one the engine cannot use (of the wrong type, not a finite number, below
// what can be set, not among its choices, an unknown trim) takes its
// default: one bad value (an edit by hand, a file from an older version) must
// not make every preview and PDF fail in the engine. A value of the right
// type outside the panel's range is kept, so reading and writing back a
// style never changes what the author set. Values of earlier versions are
// migrated, and the print look starts as the ebook's.

import { isBarePictureName } from '../pictures/pictureNames';
import { normalizeLook } from './look';
import { keepsNumber, type NumberSetting } from './lookTables';
import {
  CUSTOM_ORNAMENT_WIDTH_EM,
  DEFAULT_CHAPTER_FRAME,
  DEFAULT_CHAPTER_VERSO,
  DEFAULT_MARGINS,
  DEFAULT_PAGE_SETUP,
  DEFAULT_PRINT_STYLE,
  defaultCustomOrnaments,
  type ChapterArt,
  type ChapterFrame,
  type ChapterVerso,
  type CustomOrnaments,
  type Margins,
  type PageSetup,
  type PrintStyle,
} from './printStyle';
import {
  CHAPTER_ART_PLACEMENTS,
  CHAPTER_FRAME_STYLES,
  CONTENTS_ENTRY_VALUES,
  FOLIOS,
  PRINT_NUMBERS,
  RUNNING_HEADS,
  TRIM_SIZES,
  VERSO_PLACEMENTS,
  VERSO_WHEN,
} from './printTables';

type Stored = Record<string, unknown>;

function asRecord(value: unknown): Stored | undefined {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Stored) : undefined;
}

function numberOr(value: unknown, setting: NumberSetting, fallback: number): number {
  return keepsNumber(setting, value) ? value : fallback;
}

function boolOr(value: unknown, fallback: boolean): boolean {
  return typeof value === 'boolean' ? value : fallback;
}

function oneOf<T extends string>(value: unknown, list: readonly T[], fallback: T): T {
  return typeof value === 'string' && (list as readonly string[]).includes(value) ? (value as T) : fallback;
}

// A name the engine joins to the bundle's `images` folder: only a bare
// picture name, so a stored name can never point outside that folder.
function pictureFile(value: unknown): string {
  return isBarePictureName(value) ? value : '';
}

const FRAME_WEIGHT_MAX = 4;

function readMargins(stored: unknown): Margins {
  const s = asRecord(stored) ?? {};
  const margin = (edge: keyof Margins): number => numberOr(s[edge], PRINT_NUMBERS.margin, DEFAULT_MARGINS[edge]);
  return { inside: margin('inside'), outside: margin('outside'), top: margin('top'), bottom: margin('bottom') };
}

function readPage(stored: unknown): PageSetup {
  const s = asRecord(stored) ?? {};
  return {
    // An unknown trim would fail every run in the engine.
    trimId: oneOf(s.trimId, TRIM_SIZES.map((t) => t.id), DEFAULT_PAGE_SETUP.trimId),
    margins: readMargins(s.margins),
    bleed: boolOr(s.bleed, DEFAULT_PAGE_SETUP.bleed),
    autoGutter: boolOr(s.autoGutter, DEFAULT_PAGE_SETUP.autoGutter),
  };
}

export function normalizeCustomOrnaments(stored: unknown): CustomOrnaments {
  const result = defaultCustomOrnaments();
  const s = asRecord(stored) ?? {};
  for (const slot of ['scene', 'chapter', 'part'] as const) {
    const entry = asRecord(s[slot]);
    if (!entry) continue;
    result[slot] = {
      file: pictureFile(entry.file),
      widthEm: numberOr(entry.widthEm, PRINT_NUMBERS.customOrnamentWidthEm, CUSTOM_ORNAMENT_WIDTH_EM[slot]),
    };
  }
  return result;
}

export function normalizeChapterArt(stored: unknown): ChapterArt {
  const s = asRecord(stored) ?? {};
  return { file: pictureFile(s.file), placement: oneOf(s.placement, CHAPTER_ART_PLACEMENTS, 'none') };
}

export function normalizeChapterVerso(stored: unknown): ChapterVerso {
  const s = asRecord(stored) ?? {};
  return {
    file: pictureFile(s.file),
    placement: oneOf(s.placement, VERSO_PLACEMENTS, DEFAULT_CHAPTER_VERSO.placement),
    when: oneOf(s.when, VERSO_WHEN, DEFAULT_CHAPTER_VERSO.when),
  };
}

const OLD_FRAME_STYLES: Readonly<Record<string, string>> = {
  frameCorners: 'cornersStepped',
  ruleAbove: 'headRules',
  rules: 'headRules',
  topBand: 'headRules',
};

/** Frame style names of earlier versions under their present names. */
export function migrateFrameStyle(style: unknown): string {
  if (typeof style !== 'string' || style === '') return 'none';
  return Object.hasOwn(OLD_FRAME_STYLES, style) ? (OLD_FRAME_STYLES[style] ?? style) : style;
}

export function normalizeChapterFrame(stored: unknown): ChapterFrame {
  const s = asRecord(stored) ?? {};
  const weight = s.weight;
  return {
    style: oneOf(migrateFrameStyle(s.style), CHAPTER_FRAME_STYLES, 'none'),
    weight:
      typeof weight === 'number' && weight > 0 && weight <= FRAME_WEIGHT_MAX ? weight : DEFAULT_CHAPTER_FRAME.weight,
    corner: pictureFile(s.corner),
  };
}

function readScale(own: unknown, shared: unknown): number {
  const scale = PRINT_NUMBERS.ornamentScale;
  return numberOr(own, scale, numberOr(shared, scale, 1));
}

/**
 * The print style from whatever the project record holds. `ebookLook` (the
 * project's ebook look) is read only when the stored value carries no look.
 */
export function normalizePrintStyle(stored: unknown, ebookLook: unknown): PrintStyle {
  const s = asRecord(stored);
  if (!s) return { ...DEFAULT_PRINT_STYLE, customOrnaments: defaultCustomOrnaments(), look: normalizeLook(ebookLook) };
  const d = DEFAULT_PRINT_STYLE;
  const folio = s.folio === 'bottom-centre' ? 'bottom-center' : s.folio;
  return {
    page: readPage(s.page),
    bodyPt: numberOr(s.bodyPt, PRINT_NUMBERS.bodyPt, d.bodyPt),
    leading: numberOr(s.leading, PRINT_NUMBERS.leading, d.leading),
    justified: boolOr(s.justified, d.justified),
    fillPages: s.fillPages === true,
    hyphenate: boolOr(s.hyphenate, d.hyphenate),
    indentEm: numberOr(s.indentEm, PRINT_NUMBERS.indentEm, d.indentEm),
    runningHead: oneOf(s.runningHead, RUNNING_HEADS, d.runningHead),
    folio: oneOf(folio, FOLIOS, d.folio),
    dropFolio: boolOr(s.dropFolio, d.dropFolio),
    chaptersRecto: boolOr(s.chaptersRecto, d.chaptersRecto),
    chapterSink: numberOr(s.chapterSink, PRINT_NUMBERS.chapterSink, d.chapterSink),
    customOrnaments: normalizeCustomOrnaments(s.customOrnaments),
    chapterArt: normalizeChapterArt(s.chapterArt),
    chapterVerso: normalizeChapterVerso(s.chapterVerso),
    chapterFrame: normalizeChapterFrame(s.chapterFrame),
    contents: s.contents === true,
    contentsEntry: oneOf(s.contentsEntry, CONTENTS_ENTRY_VALUES, 'both'),
    chapterOrnamentScale: readScale(s.chapterOrnamentScale, s.ornamentScale),
    sceneOrnamentScale: readScale(s.sceneOrnamentScale, s.ornamentScale),
    partOrnamentScale: readScale(s.partOrnamentScale, s.ornamentScale),
    look: normalizeLook(s.look ?? ebookLook),
  };
}
