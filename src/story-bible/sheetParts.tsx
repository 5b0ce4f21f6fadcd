// The pieces of the read-only entry sheet.

import type { ReactNode } from 'react';

import { entityTileWidthClass } from '../data/pictures/entityImages';
import type { Entity, EntityImage } from '../data/records/records';
import { useProjectImageUrl } from '../ui/widgets';
import { PortraitFrame } from './EntityPortrait';

const THUMBNAILS_SHOWN = 3;

export function SheetPortrait({ entity, onView }: { entity: Entity; onView: (name: string) => void }) {
  return (
    <div className="flex justify-center">
      <PortraitFrame entity={entity} onView={onView} className={entityTileWidthClass(entity.type)} />
    </div>
  );
}

function SheetThumbnail({ image, onView }: { image: EntityImage; onView: () => void }) {
  const url = useProjectImageUrl(image.name);
  return (
    <button type="button" title="View full size" aria-label="View full size" className="aspect-square overflow-hidden rounded-md bg-surface-2" onClick={onView}>
      {url !== null && <img src={url} alt="" className="h-full w-full object-cover" />}
    </button>
  );
}

export function SheetGallery({ images, onView }: { images: readonly EntityImage[]; onView: (name: string) => void }) {
  if (images.length === 0) return null;
  const more = images.length - THUMBNAILS_SHOWN;
  return (
    <section aria-label="Gallery">
      <SheetHeading>Gallery</SheetHeading>
      <div className="grid grid-cols-4 gap-1.5">
        {images.slice(0, THUMBNAILS_SHOWN).map((image) => (
          <SheetThumbnail key={image.name} image={image} onView={() => { onView(image.name); }} />
        ))}
        {more > 0 && <span className="flex aspect-square items-center justify-center rounded-md bg-surface-2 text-xs text-ink-3">+{more}</span>}
      </div>
    </section>
  );
}

export function SheetHeading({ children }: { children: ReactNode }) {
  return <h3 className="mb-1.5 mt-4 border-t border-line pt-2 text-xs font-medium uppercase tracking-wide text-ink-3">{children}</h3>;
}

export function SheetFieldRow({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex gap-2 text-xs">
      <dt className="w-[5rem] shrink-0 text-ink-3">{label}</dt>
      <dd className="min-w-0 flex-1 break-words text-ink-1">{value}</dd>
    </div>
  );
}
