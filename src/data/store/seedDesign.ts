// The design settings of a project as the store takes them on: the book
// look, book content and print style, each read through its module's
// normaliser, so a partial or older record is completed before any change is
// laid over it and written back. A setting whose module has no normaliser yet
// passes through as stored.

import { normalizeBookContent } from '../../publishing/bookContent';
import { normalizeLook } from '../../publishing/look';
import type { Project } from '../records';
import type { ProjectData } from './storeState';

type Design = Pick<ProjectData, 'bookStyle' | 'bookContent' | 'printStyle'>;

const asStored = (value: unknown): unknown => value;

/** The one place each design setting's normaliser is applied at load. */
const NORMALIZERS: { [K in keyof Design]: (stored: unknown) => Design[K] } = {
  bookStyle: normalizeLook,
  bookContent: normalizeBookContent,
  printStyle: asStored,
};

export function seedDesign(project: Pick<Project, keyof Design>): Design {
  return {
    bookStyle: NORMALIZERS.bookStyle(project.bookStyle),
    bookContent: NORMALIZERS.bookContent(project.bookContent),
    printStyle: NORMALIZERS.printStyle(project.printStyle),
  };
}
