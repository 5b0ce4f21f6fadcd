// The web view's picture codec: an <img> decodes the bytes from a temporary
// object address, a <canvas> draws and encodes. Kept thin on purpose; the
// rules of what to draw and encode live in imageBytes.ts.

import type { DrawnPicture, EncodedType, LoadedPicture, PictureCodec } from './pictureCodec';

function drawOnCanvas(image: HTMLImageElement, width: number, height: number): DrawnPicture | undefined {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) return undefined;
  context.drawImage(image, 0, 0, width, height);
  return {
    width,
    height,
    pixels: () => context.getImageData(0, 0, width, height).data,
    encode: (type: EncodedType, quality: number) =>
      new Promise<Uint8Array | undefined>((resolve) => {
        canvas.toBlob(
          (blob) => {
            if (!blob) { resolve(undefined); return; }
            blob.arrayBuffer().then(
              (buffer) => { resolve(new Uint8Array(buffer)); },
              () => { resolve(undefined); },
            );
          },
          type,
          quality,
        );
      }),
  };
}

export const browserPictureCodec: PictureCodec = {
  async load(bytes: Uint8Array, type: string): Promise<LoadedPicture | undefined> {
    const url = URL.createObjectURL(new Blob([bytes.slice()], { type }));
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const { naturalWidth: width, naturalHeight: height } = image;
      if (width === 0 || height === 0) return undefined;
      return { width, height, draw: (w, h) => drawOnCanvas(image, w, h) };
    } catch {
      // decode() rejects for bytes that are not a picture of a known kind.
      return undefined;
    } finally {
      // A decoded image keeps its pixels; the address is no longer needed.
      URL.revokeObjectURL(url);
    }
  },
};
