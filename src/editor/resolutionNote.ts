// The print-resolution note on a picture in the text, for the open project:
// how sharp the picture will print at the width chosen for it.

import { totalWords } from '../data/operations/selectors';
import { useProjectStore } from '../data/store/useProjectStore';
import { describeImageResolution } from '../print/describeImageResolution';
import type { ImagePlacement, ResolutionNote } from './extensions/bundleImage';

export function describePictureResolution(name: string, placement: ImagePlacement): Promise<ResolutionNote | undefined> {
  const { currentProjectId, filePath, manuscript, printStyle } = useProjectStore.getState();
  return describeImageResolution(currentProjectId, filePath, totalWords(manuscript), printStyle, name, placement);
}
