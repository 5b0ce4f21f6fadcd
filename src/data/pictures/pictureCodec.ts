// How pictures are decoded, drawn and encoded. The interface uses the web
// view's own decoders and canvas (browserPictureCodec.ts); tests install a
// codec of their own, since a test environment has neither.

import { browserPictureCodec } from './browserPictureCodec';

export type EncodedType = 'image/jpeg' | 'image/png';

/** A picture drawn on a canvas of a chosen size. */
export interface DrawnPicture {
  width: number;
  height: number;
  /** The canvas's RGBA bytes, row by row. */
  pixels(): Uint8ClampedArray;
  /** The drawing encoded, or undefined when encoding fails. */
  encode(type: EncodedType, quality: number): Promise<Uint8Array | undefined>;
}

/** A decoded picture with a non-zero natural size. */
export interface LoadedPicture {
  width: number;
  height: number;
  /** Drawn at that size, or undefined when no canvas can be had. */
  draw(width: number, height: number): DrawnPicture | undefined;
}

export interface PictureCodec {
  /** Undefined when the bytes do not load as a picture of that type, or have no size. */
  load(bytes: Uint8Array, type: string): Promise<LoadedPicture | undefined>;
}

let current: PictureCodec = browserPictureCodec;

/** The codec in use: the web view's, unless a test has set its own. */
export function pictureCodec(): PictureCodec {
  return current;
}

/** Installs a codec; undefined puts the web view's back. */
export function setPictureCodec(codec: PictureCodec | undefined): void {
  current = codec ?? browserPictureCodec;
}
