// The print edition's settings as the interface keeps them, with their
// defaults. The engine reads the same members (sent as JSON).

import { DEFAULT_LOOK, type Look } from './look';
import {
  DEFAULT_TRIM_ID,
  type ChapterArtPlacement,
  type ContentsEntry,
  type Folio,
  type RunningHead,
  type VersoPlacement,
  type VersoWhen,
} from './printTables';

/** Inches. */
export interface Margins {
  inside: number;
  outside: number;
  top: number;
  bottom: number;
}

export interface PageSetup {
  trimId: string;
  margins: Margins;
  /** A sheet 0.125 in wider and 0.25 in taller than the trim, cut away by the printer. */
  bleed: boolean;
  /** The inside margin rises with the page count, never below the set value. */
  autoGutter: boolean;
}

export interface ChapterArt {
  /** A picture in the project's `images` folder; empty for none. */
  file: string;
  placement: ChapterArtPlacement;
}

export interface ChapterVerso {
  file: string;
  placement: VersoPlacement;
  when: VersoWhen;
}

export interface ChapterFrame {
  style: string;
  /** Rule weight, above 0 and at most 4. */
  weight: number;
  /** An SVG picture in the project's `images` folder; empty for none. */
  corner: string;
}

export interface CustomOrnament {
  file: string;
  widthEm: number;
}

export type OrnamentSlot = 'scene' | 'chapter' | 'part';
export type CustomOrnaments = Record<OrnamentSlot, CustomOrnament>;

export interface PrintStyle {
  page: PageSetup;
  bodyPt: number;
  leading: number;
  justified: boolean;
  fillPages: boolean;
  hyphenate: boolean;
  indentEm: number;
  runningHead: RunningHead;
  folio: Folio;
  dropFolio: boolean;
  chaptersRecto: boolean;
  chapterSink: number;
  customOrnaments: CustomOrnaments;
  chapterArt: ChapterArt;
  chapterVerso: ChapterVerso;
  chapterFrame: ChapterFrame;
  contents: boolean;
  contentsEntry: ContentsEntry;
  chapterOrnamentScale: number;
  sceneOrnamentScale: number;
  partOrnamentScale: number;
  look: Look;
}

export const DEFAULT_MARGINS: Readonly<Margins> = Object.freeze({ inside: 0.75, outside: 0.5, top: 0.75, bottom: 0.6 });

export const DEFAULT_PAGE_SETUP: Readonly<PageSetup> = Object.freeze({
  trimId: DEFAULT_TRIM_ID,
  margins: DEFAULT_MARGINS,
  bleed: false,
  autoGutter: true,
});

export const DEFAULT_CHAPTER_ART: Readonly<ChapterArt> = Object.freeze({ file: '', placement: 'none' });
export const DEFAULT_CHAPTER_VERSO: Readonly<ChapterVerso> = Object.freeze({ file: '', placement: 'none', when: 'existing' });
export const DEFAULT_CHAPTER_FRAME: Readonly<ChapterFrame> = Object.freeze({ style: 'none', weight: 0.6, corner: '' });

export const CUSTOM_ORNAMENT_WIDTH_EM: Readonly<Record<OrnamentSlot, number>> = Object.freeze({
  scene: 2,
  chapter: 3,
  part: 4,
});

export function defaultCustomOrnaments(): CustomOrnaments {
  return {
    scene: { file: '', widthEm: CUSTOM_ORNAMENT_WIDTH_EM.scene },
    chapter: { file: '', widthEm: CUSTOM_ORNAMENT_WIDTH_EM.chapter },
    part: { file: '', widthEm: CUSTOM_ORNAMENT_WIDTH_EM.part },
  };
}

/** Wide artwork (four times as wide as high or more) gets a band's width. */
export function customOrnamentWidthEm(aspect: number, slot: OrnamentSlot): number {
  if (!Number.isFinite(aspect) || aspect <= 0) return CUSTOM_ORNAMENT_WIDTH_EM[slot];
  return aspect >= 4 ? 8 : CUSTOM_ORNAMENT_WIDTH_EM[slot];
}

export const DEFAULT_PRINT_STYLE: Readonly<PrintStyle> = Object.freeze({
  page: DEFAULT_PAGE_SETUP,
  bodyPt: 11,
  leading: 1.4,
  justified: true,
  fillPages: false,
  hyphenate: true,
  indentEm: 1.2,
  runningHead: 'author-title',
  folio: 'bottom-center',
  dropFolio: true,
  chaptersRecto: true,
  chapterSink: 22,
  customOrnaments: defaultCustomOrnaments(),
  chapterArt: DEFAULT_CHAPTER_ART,
  chapterVerso: DEFAULT_CHAPTER_VERSO,
  chapterFrame: DEFAULT_CHAPTER_FRAME,
  contents: false,
  contentsEntry: 'both',
  chapterOrnamentScale: 1,
  sceneOrnamentScale: 1,
  partOrnamentScale: 1,
  look: DEFAULT_LOOK,
});
