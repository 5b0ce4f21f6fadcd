// What the Book style panel's files share: its collapsible section and its write.

import { DEFAULT_BOOK_SECTIONS, STORAGE_KEYS } from '../data/records/storage';
import { useProjectStore } from '../data/store/useProjectStore';
import type { Look } from '../data/design/look';
import { makeCollapsibleSection } from './makeCollapsibleSection';

export const BookSection = makeCollapsibleSection(STORAGE_KEYS.bookSections, DEFAULT_BOOK_SECTIONS);

export function setLook(look: Look): void {
  useProjectStore.getState().setBookStyle(look);
}
