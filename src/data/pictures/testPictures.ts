// Pictures for tests, which have no image decoder: raw RGBA bytes behind a
// small header, and a codec that reads them, draws them at any size (nearest
// pixel) and "encodes" by tagging the pixels with the kind asked for.

import type { DrawnPicture, EncodedType, LoadedPicture, PictureCodec } from './pictureCodec';

const MAGIC = [0x52, 0x41, 0x57]; // "RAW"
const ENCODED_TAG: Readonly<Record<EncodedType, number>> = { 'image/jpeg': 0x4a, 'image/png': 0x50 };

type Pixel = readonly [number, number, number, number];

export function rasterBytes(width: number, height: number, pixel: (x: number, y: number) => Pixel): Uint8Array {
  const bytes = new Uint8Array(7 + width * height * 4);
  bytes.set(MAGIC);
  new DataView(bytes.buffer).setUint16(3, width);
  new DataView(bytes.buffer).setUint16(5, height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) bytes.set(pixel(x, y), 7 + (y * width + x) * 4);
  }
  return bytes;
}

/** Colours that change from pixel to pixel, as in a photograph. */
export const photo = (x: number, y: number): Pixel => [(x * 37 + y * 11) % 256, (x * 13 + 7) % 256, (y * 7 + x * 3) % 256, 255];
/** One colour, as in a flat graphic. */
export const flat = (): Pixel => [40, 90, 200, 255];

/** What the fake encoder wrote: the kind's tag, then the drawing as raster bytes. */
export function encodedKind(bytes: Uint8Array): EncodedType | undefined {
  if (bytes[0] === ENCODED_TAG['image/jpeg']) return 'image/jpeg';
  if (bytes[0] === ENCODED_TAG['image/png']) return 'image/png';
  return undefined;
}

export function encodedSize(bytes: Uint8Array): { width: number; height: number } {
  const view = new DataView(bytes.buffer, bytes.byteOffset + 1);
  return { width: view.getUint16(3), height: view.getUint16(5) };
}

export interface FakeCodec extends PictureCodec {
  encodes: { type: EncodedType; quality: number }[];
  failEncoding: boolean;
}

function parse(bytes: Uint8Array): { width: number; height: number; rgba: Uint8Array } | undefined {
  const offset = encodedKind(bytes) ? 1 : 0;
  if (MAGIC.some((b, i) => bytes[offset + i] !== b)) return undefined;
  const view = new DataView(bytes.buffer, bytes.byteOffset + offset);
  const width = view.getUint16(3);
  const height = view.getUint16(5);
  return { width, height, rgba: bytes.subarray(offset + 7) };
}

export function fakeCodec(): FakeCodec {
  const codec: FakeCodec = {
    encodes: [],
    failEncoding: false,
    load(bytes): Promise<LoadedPicture | undefined> {
      const source = parse(bytes);
      if (!source || source.width === 0 || source.height === 0) return Promise.resolve(undefined);
      const draw = (width: number, height: number): DrawnPicture => {
        const drawn = rasterBytes(width, height, (x, y) => {
          const at = (Math.floor((y * source.height) / height) * source.width + Math.floor((x * source.width) / width)) * 4;
          return [source.rgba[at] ?? 0, source.rgba[at + 1] ?? 0, source.rgba[at + 2] ?? 0, source.rgba[at + 3] ?? 0];
        });
        return {
          width,
          height,
          pixels: () => new Uint8ClampedArray(drawn.subarray(7)),
          encode(type, quality) {
            codec.encodes.push({ type, quality });
            if (codec.failEncoding) return Promise.resolve(undefined);
            return Promise.resolve(new Uint8Array([ENCODED_TAG[type], ...drawn]));
          },
        };
      };
      return Promise.resolve({ width: source.width, height: source.height, draw });
    },
  };
  return codec;
}
