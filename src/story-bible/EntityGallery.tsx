import { ImagePlus, X } from 'lucide-react';
import { useCallback } from 'react';

import { galleryImages } from '../data/pictures/entityImages';
import type { Entity, EntityImage } from '../data/records/records';
import { actions } from './storeActions';
import { blurOnEnterOrEscape, useProjectImage } from '../ui/widgets';
import { queueWrite, useQueuedDraft } from './useQueuedDraft';

export interface EntityGalleryProps {
  entity: Entity;
  onView: (name: string) => void;
}

export function EntityGallery({ entity, onView }: EntityGalleryProps) {
  return (
    <section aria-label="Gallery" className="flex flex-col gap-2">
      <h2 className="text-xs font-medium uppercase tracking-wide text-ink-3">Gallery</h2>
      <div className="grid grid-cols-[repeat(auto-fill,minmax(120px,1fr))] gap-3">
        {galleryImages(entity).map((image) => (
          <GalleryTile
            key={image.name}
            entityId={entity.id}
            image={image}
            onView={() => { onView(image.name); }}
            onRemove={() => void queueWrite(entity.id, () => actions().removeEntityImage(entity.id, image.name))}
            onCaption={(caption) => actions().setImageCaption(entity.id, image.name, caption)}
          />
        ))}
        <button
          type="button"
          aria-label="Add"
          title="Add a picture"
          className="flex aspect-square items-center justify-center rounded-lg border border-dashed border-line-strong text-ink-3 hover:text-ink-1"
          onClick={() => void queueWrite(entity.id, () => actions().addEntityImage(entity.id))}
        >
          <ImagePlus size={20} strokeWidth={2} />
        </button>
      </div>
    </section>
  );
}

export interface GalleryTileProps {
  entityId: string;
  image: EntityImage;
  onView: () => void;
  onRemove: () => void;
  onCaption: (text: string) => Promise<void>;
}

export function GalleryTile({ entityId, image, onView, onRemove, onCaption }: GalleryTileProps) {
  const picture = useProjectImage(image.name);
  const write = useCallback((caption: string) => onCaption(caption), [onCaption]);
  const [caption, setCaption] = useQueuedDraft(entityId, image.caption, write);
  return (
    <div className="story-row flex flex-col gap-1">
      <div className="relative aspect-square overflow-hidden rounded-lg border border-line bg-surface-2">
        {picture.status === 'ready' && (
          <button type="button" title="View full size" className="h-full w-full cursor-zoom-in" onClick={onView}>
            <img src={picture.url} alt={image.caption} className="h-full w-full object-cover" />
          </button>
        )}
        {picture.status === 'loading' && <span role="status" aria-label="Loading the picture" className="block h-full" />}
        {picture.status === 'missing' && <span className="flex h-full items-center justify-center text-xs text-ink-3">missing</span>}
        <button
          type="button"
          className="story-reveal ui-icon-btn ui-icon-btn-sm absolute right-1 top-1 bg-surface-1/80"
          aria-label="Remove image"
          title="Remove image"
          onClick={onRemove}
        >
          <X size={14} strokeWidth={2} />
        </button>
      </div>
      <input
        type="text"
        aria-label="Caption"
        placeholder="Add a caption"
        value={caption}
        className="w-full bg-transparent text-xs text-ink-2 placeholder:text-ink-3 focus:outline-none"
        onChange={(event) => { setCaption(event.target.value); }}
        onKeyDown={blurOnEnterOrEscape}
      />
    </div>
  );
}
