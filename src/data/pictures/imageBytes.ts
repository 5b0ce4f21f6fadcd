// Re-encoding pictures at import and reducing them for export.
//
// At import a raster picture is stored as JPEG when it looks like a
// photograph (fully opaque, with neighbouring pixels that mostly differ) and
// as PNG otherwise, so photographs stay small and drawings stay sharp. JPEG
// is kept as it comes, and a picture that cannot be decoded keeps
// its own bytes and kind. Every failure here gives the bytes unchanged,
// but for an SVG: it is kept as drawing only (svgDrawing.ts), and one that
// cannot be read as SVG is refused.

import { pictureCodec, type DrawnPicture, type EncodedType } from './pictureCodec';
import { drawingOnlySvgBytes, UNREADABLE_SVG } from './svgDrawing';

export const JPEG_QUALITY = 0.92;
export const DOWNSCALE_QUALITY = 0.9;
const SVG = 'image/svg+xml';
const JPEG = 'image/jpeg';
const PNG = 'image/png';

/** Alpha below this anywhere means the picture has transparency to keep. */
const OPAQUE_ALPHA = 250;
/** Rows read by the photo test: every row of a short picture, about 128 of a tall one. */
const SAMPLED_ROWS = 128;
/** Drawings repeat their neighbours' colour at least this often. */
const FLAT_SHARE = 0.8;

export interface StoredPicture {
  bytes: Uint8Array;
  mime: string;
}

export interface DecodedPicture {
  canvas: DrawnPicture;
  /** RGBA bytes, row by row. */
  pixels: Uint8ClampedArray;
  width: number;
}

async function load(bytes: Uint8Array, type: string) {
  try {
    return await pictureCodec().load(bytes, type);
  } catch {
    return undefined;
  }
}

/** The picture drawn at its natural size with its pixels, or undefined. */
export async function decodeToCanvas(bytes: Uint8Array, type: string): Promise<DecodedPicture | undefined> {
  const picture = await load(bytes, type);
  const canvas = picture?.draw(picture.width, picture.height);
  if (!canvas) return undefined;
  return { canvas, pixels: canvas.pixels(), width: canvas.width };
}

export function isPhotoLike({ pixels, width }: { pixels: ArrayLike<number>; width: number }): boolean {
  for (let i = 3; i < pixels.length; i += 4) {
    if ((pixels[i] ?? 0) < OPAQUE_ALPHA) return false;
  }
  const rows = Math.floor(Math.floor(pixels.length / 4) / Math.max(1, width));
  if (width < 2 || rows < 1) return false;
  const step = Math.max(1, Math.floor(rows / SAMPLED_ROWS));
  let compared = 0;
  let equal = 0;
  for (let row = 0; row < rows; row += step) {
    const start = row * width * 4;
    for (let x = 1; x < width; x += 1) {
      const at = start + x * 4;
      for (let channel = 0; channel < 3; channel += 1) {
        compared += 1;
        if (pixels[at + channel] === pixels[at + channel - 4]) equal += 1;
      }
    }
  }
  return compared > 0 && equal / compared < FLAT_SHARE;
}

async function encoded(canvas: DrawnPicture, type: EncodedType, quality: number): Promise<Uint8Array | undefined> {
  try {
    return await canvas.encode(type, quality);
  } catch {
    return undefined;
  }
}

/** The bytes and kind to store for a picture being imported. */
export async function normalizeImageBytes(bytes: Uint8Array, type: string): Promise<StoredPicture> {
  const kept = { bytes, mime: type };
  if (type === SVG) {
    const drawing = drawingOnlySvgBytes(bytes);
    if (!drawing) throw new Error(UNREADABLE_SVG);
    return { bytes: drawing, mime: SVG };
  }
  if (type === JPEG) return kept;
  const decoded = await decodeToCanvas(bytes, type);
  if (!decoded) return kept;
  const target = isPhotoLike(decoded) ? JPEG : PNG;
  if (target === type) return kept;
  const result = await encoded(decoded.canvas, target, JPEG_QUALITY);
  return result ? { bytes: result, mime: target } : kept;
}

/** The width to reduce to, or undefined when the picture is narrow enough. */
export function downscaleWidth(natural: number, maximum: number): number | undefined {
  if (natural <= 0 || maximum <= 0) return undefined;
  return natural > maximum ? maximum : undefined;
}

/** A raster picture reduced to at most that many pixels wide; SVG unchanged. */
export async function downscaleImage(bytes: Uint8Array, type: string, maximumWidth: number): Promise<Uint8Array> {
  if (type === SVG) return bytes;
  const picture = await load(bytes, type);
  if (!picture) return bytes;
  const width = downscaleWidth(picture.width, maximumWidth);
  if (width === undefined) return bytes;
  const height = Math.max(1, Math.round((picture.height * width) / picture.width));
  const canvas = picture.draw(width, height);
  if (!canvas) return bytes;
  return (await encoded(canvas, type === JPEG ? JPEG : PNG, DOWNSCALE_QUALITY)) ?? bytes;
}
