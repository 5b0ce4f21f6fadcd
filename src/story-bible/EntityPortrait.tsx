import { ImageOff, ImagePlus } from 'lucide-react';

import { entityTileAspectClass, portraitImageName } from '../data/pictures/entityImages';
import type { Entity } from '../data/records/records';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { avatarInitials, useProjectImageUrl } from '../ui/widgets';

export interface EntityPortraitProps {
  entity: Entity;
  onView: (name: string) => void;
}

/** The picture filling a frame, or the initials on the kind's tint while there is none to show. */
export function PortraitFrame({ entity, onView, className }: EntityPortraitProps & { className: string }) {
  const name = portraitImageName(entity);
  const url = useProjectImageUrl(name);
  return (
    <div className={`overflow-hidden rounded-lg border border-line bg-surface-2 ${entityTileAspectClass(entity.type)} ${className}`}>
      {url !== null && name !== undefined ? (
        <button type="button" title="View full size" className="h-full w-full cursor-zoom-in" onClick={() => { onView(name); }}>
          <img src={url} alt={entity.name} className="h-full w-full object-cover" />
        </button>
      ) : (
        <div
          className="entity-tint flex h-full w-full items-center justify-center text-2xl font-medium"
          data-entity-type={entity.type}
          aria-hidden="true"
        >
          {avatarInitials(entity.name)}
        </div>
      )}
    </div>
  );
}

// The entry page's portrait block: the frame, then the buttons that set or remove it.
export function EntityPortrait({ entity, onView }: EntityPortraitProps) {
  const hasPortrait = portraitImageName(entity) !== undefined;
  return (
    <div className={`flex max-w-full shrink-0 flex-col gap-2 ${entity.type === 'character' ? 'w-[12rem]' : 'w-[16rem]'}`}>
      <PortraitFrame entity={entity} onView={onView} className="w-full" />
      <div className="flex items-center gap-1">
        <button type="button" className="ui-btn ui-btn-outline" onClick={() => void queueWrite(entity.id, () => actions().setPortrait(entity.id))}>
          <ImagePlus size={15} strokeWidth={2} />
          {hasPortrait ? 'Replace' : 'Portrait'}
        </button>
        {hasPortrait && (
          <button
            type="button"
            className="ui-icon-btn ui-icon-btn-sm"
            aria-label="Remove portrait"
            title="Remove portrait"
            onClick={() => void queueWrite(entity.id, () => actions().clearPortrait(entity.id))}
          >
            <ImageOff size={15} strokeWidth={2} />
          </button>
        )}
      </div>
    </div>
  );
}
