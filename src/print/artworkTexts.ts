// The words the artwork boxes use for sizes, resolutions and the first
// option of a chapter's override menus.

import type { ArtBox } from './artBoxes';
import { PRINT_ORNAMENTS } from '../data/design/printTables';
import type { ResolutionReading } from './resolution';

export function sizeLine(box: ArtBox): string {
  return `Prints at ${box.widthIn.toFixed(2)} × ${box.heightIn.toFixed(2)} in · needs ${box.widthPx.toLocaleString()} × ${box.heightPx.toLocaleString()} px`;
}

/** What a picture short of 300 ppi needs. */
export function reExportText(reading: Extract<ResolutionReading, { kind: 'raster' }>): string {
  return `re-export at ${reading.neededPx.toLocaleString()} px ${reading.axis === 'height' ? 'tall' : 'wide'} for 300 ppi`;
}

export const sameAsBook = (label: string) => `Same as the book (${label})`;

export function ornamentLabel(id: string): string {
  return PRINT_ORNAMENTS.find((o) => o.id === id)?.label ?? 'None';
}

export function dropCapLabel(style: string): string {
  if (style === 'none') return 'None';
  return style === 'raised' ? 'Raised' : 'Sunken';
}

const ART_LABELS: Readonly<Record<string, string>> = {
  none: 'None', mark: 'Small mark', banner: 'Banner', bannerBleed: 'Banner (bleeds)', fullPage: 'Full page (bleeds)',
};
const VERSO_LABELS: Readonly<Record<string, string>> = { none: 'None', fillPage: 'Fills the page (bleeds)', inMargins: 'Within the margins' };

export const artPlacementLabel = (placement: string) => ART_LABELS[placement] ?? 'None';
export const versoPlacementLabel = (placement: string) => VERSO_LABELS[placement] ?? 'None';
