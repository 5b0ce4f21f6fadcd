// The print-resolution note the editor shows on a picture in the text.

import { naturalImageSize } from '../data/pictures/projectImages';
import { estimatePageCount } from './estimatePageCount';
import { normalizePrintStyle } from '../data/design/normalizePrintStyle';
import { imageResolution } from './resolution';

export type ResolutionGrade = 'vector' | 'good' | 'low' | 'poor';

export interface ResolutionNote {
  grade: ResolutionGrade;
  text: string;
}

export const VECTOR_NOTE = 'Vector — sharp at any size';
export const GOOD_NOTE = 'Above 300 ppi — good for print';

/** Undefined when there is nothing to say: no project or name, or a picture that cannot be read. */
export async function describeImageResolution(
  projectId: string | undefined,
  folder: string | undefined,
  words: number,
  storedPrintStyle: unknown,
  name: string,
  placement: string,
): Promise<ResolutionNote | undefined> {
  if (projectId === undefined || projectId === '' || name === '') return undefined;
  // The look plays no part in a picture's size.
  const style = normalizePrintStyle(storedPrintStyle, undefined);
  const size = await naturalImageSize(projectId, folder, name);
  const pages = estimatePageCount(words, style.page, style.bodyPt, style.leading);
  const reading = imageResolution(name, size?.width ?? 0, placement, style.page, pages);
  if (reading.kind === 'vector') return { grade: 'vector', text: VECTOR_NOTE };
  if (!size) return undefined;
  if (reading.grade === 'good') return { grade: 'good', text: GOOD_NOTE };
  return { grade: reading.grade, text: `${reading.ppi} ppi — re-export at ${reading.neededPx.toLocaleString()} px wide` };
}
