// How pictures are decoded, drawn and encoded. The interface uses the web
// view's own decoders and canvas (browserPictureCodec.ts); tests install a
// codec of their own, since a test environment has neither.

import { browserPictureCodec } from './browserPictureCodec';
import { SVG_MIME, undeclaredSvgBytes } from './svgDrawing';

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

/**
 * An SVG reaches a decoder only once it declares nothing: the web view
 * expands the entities a file declares as it draws it, and nested ones can
 * take gigabytes (see svgDrawing.ts). One that declares anything does not load.
 */
const guarded: PictureCodec = {
  load(bytes, type) {
    if (type !== SVG_MIME) return current.load(bytes, type);
    const undeclared = undeclaredSvgBytes(bytes);
    return undeclared ? current.load(undeclared, type) : Promise.resolve(undefined);
  },
};

/** The codec in use: the web view's, unless a test has set its own. */
export function pictureCodec(): PictureCodec {
  return guarded;
}

/** Installs a codec; undefined puts the web view's back. */
export function setPictureCodec(codec: PictureCodec | undefined): void {
  current = codec ?? browserPictureCodec;
}
