// Pictures prepared for the engine, which reads PNG and JPEG only. Those are
// reduced to the pixels the print needs; SVG, GIF, WebP and AVIF are drawn
// into PNG here (SVG at the width the print needs, the others at most at
// it), so they are printed rather than left out. One that cannot be drawn
// has no printable bytes.

import { downscaleImage, DOWNSCALE_QUALITY } from '../data/pictures/imageBytes';
import { pictureCodec } from '../data/pictures/pictureCodec';
import { imageMimeType } from '../data/pictures/projectImages';

const ENGINE_TYPES = new Set(['image/png', 'image/jpeg']);
const SVG = 'image/svg+xml';

/** Whether the engine reads the picture as it is (PNG and JPEG). */
export function engineReads(name: string): boolean {
  return ENGINE_TYPES.has(imageMimeType(name));
}

/**
 * Bytes the engine can read for a picture printed `widthPx` wide at most:
 * PNG and JPEG reduced (unchanged when they cannot be decoded, for the
 * engine to report), any other kind as PNG; undefined when it cannot be drawn.
 */
export async function printableBytes(bytes: Uint8Array, name: string, widthPx: number): Promise<Uint8Array | undefined> {
  const type = imageMimeType(name);
  if (engineReads(name)) return downscaleImage(bytes, type, widthPx);
  try {
    const picture = await pictureCodec().load(bytes, type);
    if (!picture) return undefined;
    const width = type === SVG ? widthPx : Math.min(picture.width, widthPx);
    const height = Math.max(1, Math.round((picture.height * width) / picture.width));
    const encoded = await picture.draw(width, height)?.encode('image/png', DOWNSCALE_QUALITY);
    return encoded;
  } catch (error) {
    console.warn(`Could not convert ${name} for print:`, error);
    return undefined;
  }
}
