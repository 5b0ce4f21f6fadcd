// The design settings of a project as the store takes them on: the book
// look, book content and print style, each read through its module's
// normaliser, so a partial or older record is completed before any change is
// laid over it and written back.

import { normalizePrintStyle } from '../design/normalizePrintStyle';
import { normalizeBookContent } from '../design/bookContent';
import { normalizeLook } from '../design/look';
import type { Project } from '../records/records';
import type { ProjectData } from './storeState';

type Design = Pick<ProjectData, 'bookStyle' | 'bookContent' | 'printStyle'>;

/** The one place each design setting's normaliser is applied at load. */
export function seedDesign(project: Pick<Project, keyof Design>): Design {
  return {
    bookStyle: normalizeLook(project.bookStyle),
    bookContent: normalizeBookContent(project.bookContent),
    // A print style without a look of its own starts from the ebook's.
    printStyle: normalizePrintStyle(project.printStyle, project.bookStyle),
  };
}
