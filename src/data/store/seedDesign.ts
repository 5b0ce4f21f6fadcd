// The design settings of a project as the store takes them on: the book
// look, book content and print style, each read through its module's
// normaliser, so a partial or older record is completed before any change is
// laid over it and written back. Until those modules supply their normalisers
// the values pass through as stored.

import type { Project } from '../records';
import type { ProjectData } from './storeState';

type Design = Pick<ProjectData, 'bookStyle' | 'bookContent' | 'printStyle'>;

const asStored = (value: unknown): unknown => value;

/** The one place each design setting's normaliser is applied at load. */
const NORMALIZERS: { [K in keyof Design]: (stored: unknown) => Design[K] } = {
  bookStyle: asStored,
  bookContent: asStored,
  printStyle: asStored,
};

export function seedDesign(project: Pick<Project, keyof Design>): Design {
  return {
    bookStyle: NORMALIZERS.bookStyle(project.bookStyle),
    bookContent: NORMALIZERS.bookContent(project.bookContent),
    printStyle: NORMALIZERS.printStyle(project.printStyle),
  };
}
