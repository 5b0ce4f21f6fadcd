// The book as the print edition compiles it.

import type { Manuscript, MatterItem } from '../data/records/records';
import type { BookContent } from '../data/design/bookContent';
import type { BookDocument } from '../publishing/bookDocument';
import { buildDocument } from '../publishing/buildDocument';
import { compileSettingsFor } from '../data/design/compileSettings';

export function compilePrintDocument(manuscript: Manuscript, bookContent: BookContent, matter: readonly MatterItem[]): BookDocument {
  return buildDocument(manuscript, compileSettingsFor(bookContent, 'print'), matter);
}
