// An entry's portrait and gallery.
//
// An entry's `images` may hold bare file names (older records) or
// {name, caption} records. The portrait is `portraitImage` when set; without
// it the first picture of `images` serves as the portrait and the gallery is
// the rest. Names that are not bare picture names are treated as missing.

import { isBarePictureName } from './pictureNames';
import type { Entity, EntityImage, EntityType } from '../records/records';

export function normalizeEntityImage(image: EntityImage | string): EntityImage {
  return typeof image === 'string' ? { name: image, caption: '' } : image;
}

// Records may come from files the author edited, so odd members are skipped.
function pictures(entity: Pick<Entity, 'images'>): EntityImage[] {
  const images: unknown = entity.images;
  if (!Array.isArray(images)) return [];
  return images
    .filter((image): image is EntityImage | string => typeof image === 'string' || (typeof image === 'object' && image !== null))
    .map(normalizeEntityImage)
    .filter((image) => isBarePictureName(image.name));
}

/** The portrait's file name, or undefined when the entry has none. */
export function portraitImageName(entity: Pick<Entity, 'portraitImage' | 'images'>): string | undefined {
  if (entity.portraitImage !== undefined && entity.portraitImage !== '') {
    return isBarePictureName(entity.portraitImage) ? entity.portraitImage : undefined;
  }
  return pictures(entity)[0]?.name;
}

/** The gallery: every picture when the portrait is set, else all but the first. */
export function galleryImages(entity: Pick<Entity, 'portraitImage' | 'images'>): EntityImage[] {
  const all = pictures(entity);
  const hasPortrait = entity.portraitImage !== undefined && entity.portraitImage !== '';
  return hasPortrait ? all : all.slice(1);
}

/** The shape of an entry's picture tile: portrait for characters, landscape for places. */
export function entityTileAspectClass(type: EntityType): string {
  if (type === 'character') return 'entity-tile-portrait';
  if (type === 'location') return 'entity-tile-landscape';
  return 'entity-tile-square';
}

/** Characters' tiles are 12 rem wide; the other kinds take the full width. */
export function entityTileWidthClass(type: EntityType): string {
  return type === 'character' ? 'entity-tile-narrow' : 'entity-tile-full';
}
