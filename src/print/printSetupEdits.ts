// Changes the Print set-up panel makes to a print style, and the notes it
// writes from the page figures. A change to the print look marks it
// `custom`; choosing a theme takes the theme's look with its print scene
// break and leaves every page setting alone.

import type { BookTheme } from '../publishing/bookThemes';
import type { Look } from '../data/design/look';
import { CUSTOM_THEME_ID, type LookGroup } from '../publishing/lookEdits';
import type { Manuscript } from '../data/records/records';
import { autoGutterInside, effectiveMargins, gutterForPages, minOuterMargin } from './pageModel';
import type { Margins, PageSetup, PrintStyle } from '../data/design/printStyle';
import { BLEED_HEIGHT_IN, BLEED_WIDTH_IN } from './pageModel';
import { trimSize } from '../data/design/printTables';

export function withPage<K extends keyof PageSetup>(style: PrintStyle, key: K, value: PageSetup[K]): PrintStyle {
  return { ...style, page: { ...style.page, [key]: value } };
}

export function withMargin(style: PrintStyle, edge: keyof Margins, value: number): PrintStyle {
  return withPage(style, 'margins', { ...style.page.margins, [edge]: value });
}

export function withPrintLook<G extends LookGroup, K extends keyof Look[G]>(style: PrintStyle, group: G, key: K, value: Look[G][K]): PrintStyle {
  const look = style.look;
  return { ...style, look: { ...look, themeId: CUSTOM_THEME_ID, [group]: { ...look[group], [key]: value } } };
}

export function withPrintTheme(style: PrintStyle, theme: BookTheme): PrintStyle {
  const look = theme.style;
  return { ...style, look: { ...look, themeId: theme.id, sceneBreak: { ...look.sceneBreak, ornament: theme.printSceneBreak } } };
}

/** The words of every scene of the manuscript; 0 without one. */
export function manuscriptWords(manuscript: Manuscript | undefined): number {
  let words = 0;
  for (const part of manuscript?.parts ?? []) {
    for (const chapter of part.chapters) for (const scene of chapter.scenes) words += scene.wordCount;
  }
  return words;
}

const inches = (value: number) => value.toFixed(3);

export function paperNote(page: PageSetup): string {
  const trim = trimSize(page.trimId);
  const least = inches(minOuterMargin(true));
  if (page.bleed) {
    return `Pages are ${inches(trim.width + BLEED_WIDTH_IN)}″ × ${inches(trim.height + BLEED_HEIGHT_IN)}″ rather than ${String(trim.width)}″ × ${String(trim.height)}″, and the printer cuts the extra away. Choose this only if artwork runs to an edge, and choose bleed at your printer to match — a file that disagrees with the setting there prints wrong rather than failing. Text margins also rise to at least ${least}″ from the trim on the outside, top and bottom.`;
  }
  return `Pages are ${String(trim.width)}″ × ${String(trim.height)}″ exactly, and nothing may reach an edge. Switch this on only if artwork runs off the page — it prints on a larger sheet that the printer cuts down, and raises the minimum margins to ${least}″.`;
}

export function gutterNote(pages: number): string {
  return `At about ${String(pages)} pages the inside margin must be at least ${inches(gutterForPages(pages))}″. A gutter an eighth of an inch too small is the commonest reason an interior is rejected.`;
}

/** Undefined when neither the top nor the bottom had to be raised. */
export function raisedMarginsNote(page: PageSetup, pages: number, bodyPt: number): string | undefined {
  const effective = effectiveMargins(page, pages, bodyPt);
  const top = effective.top > page.margins.top + 0.001;
  const bottom = effective.bottom > page.margins.bottom + 0.001;
  if (!top && !bottom) return undefined;
  return [
    top ? `The top is set to ${inches(effective.top)}″ to leave room for the running head. ` : '',
    bottom ? `The bottom is set to ${inches(effective.bottom)}″ to leave room for the page number. ` : '',
    'Raise them here to choose the space yourself.',
  ].join('');
}

export function autoGutterNote(page: PageSetup, pages: number): string {
  return page.autoGutter
    ? `On, so the inside margin follows the page count up to ${inches(autoGutterInside(pages))}″ — but never below what you set here.`
    : 'Off, so the inside margin stays exactly where you put it. A book that grows past a tier may then be rejected.';
}

export function dropFolioNote(style: PrintStyle): string {
  if (!style.dropFolio) return 'A chapter opener carries nothing at all. Both conventions are used in trade books.';
  return style.folio === 'top-outside'
    ? 'A drop folio: the number moves to the foot on a chapter opener, the head being given over to the title.'
    : 'The number appears on a chapter opener as well as on ordinary pages.';
}
