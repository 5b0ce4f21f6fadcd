// The print-resolution note on a picture in the text, for the open project.

import type { ImagePlacement, ResolutionNote } from './extensions/bundleImage';

export function describePictureResolution(_name: string, _placement: ImagePlacement): Promise<ResolutionNote | undefined> {
  return Promise.resolve(undefined);
}
