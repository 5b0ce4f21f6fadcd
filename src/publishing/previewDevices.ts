// The widths the ebook is previewed at, and the reader's screens and text
// sizes. The device choice is a preference of the installation; the reader's
// choices start afresh each time it opens.

import { readStoredText, STORAGE_KEYS, writeStoredText } from '../data/records/storage';

export interface PreviewDevice {
  id: string;
  label: string;
  /** 0 means as wide as the pane. */
  px: number;
}

export const PREVIEW_DEVICES: readonly PreviewDevice[] = [
  { id: 'phone', label: 'Phone', px: 400 },
  { id: 'ereader', label: 'E-reader', px: 560 },
  { id: 'tablet', label: 'Tablet', px: 760 },
  { id: 'fill', label: 'Fill pane', px: 0 },
];

const DEFAULT_DEVICE = 'ereader';

export function previewDevice(id: string | undefined): PreviewDevice {
  return PREVIEW_DEVICES.find((device) => device.id === id) ?? PREVIEW_DEVICES.find((device) => device.id === DEFAULT_DEVICE) ?? { id: DEFAULT_DEVICE, label: 'E-reader', px: 560 };
}

export function readPreviewDevice(): PreviewDevice {
  return previewDevice(readStoredText(STORAGE_KEYS.previewDevice));
}

export function storePreviewDevice(id: string): void {
  writeStoredText(STORAGE_KEYS.previewDevice, id);
}

export interface ReaderChoice {
  id: string;
  label: string;
  px: number;
}

export const READER_SCREENS: readonly ReaderChoice[] = [
  { id: 'narrow', label: 'Narrow', px: 400 },
  { id: 'medium', label: 'Medium', px: 560 },
  { id: 'wide', label: 'Wide', px: 760 },
];

export const READER_TEXT_SIZES: readonly ReaderChoice[] = [
  { id: 'small', label: 'Small', px: 16 },
  { id: 'medium', label: 'Medium', px: 19 },
  { id: 'large', label: 'Large', px: 22 },
];

export const readerScreenPx = (id: string): number => READER_SCREENS.find((s) => s.id === id)?.px ?? 560;
export const readerTextPx = (id: string): number => READER_TEXT_SIZES.find((s) => s.id === id)?.px ?? 19;
