import { portraitImageName } from '../../data/pictures/entityImages';
import type { Entity } from '../../data/records/records';
import { useProjectImageUrl } from './useProjectImageUrl';

export interface EntityAvatarProps {
  entity: Pick<Entity, 'name' | 'type' | 'portraitImage' | 'images'>;
  className?: string;
}

/** The first two characters of the name, in capitals. */
export function avatarInitials(name: string): string {
  return Array.from(name.trim()).slice(0, 2).join('').toUpperCase();
}

// An entry's portrait in a circle, or its initials on its kind's tint.
export function EntityAvatar({ entity, className = 'h-[1.75rem] w-[1.75rem]' }: EntityAvatarProps) {
  const url = useProjectImageUrl(portraitImageName(entity));
  if (url !== null) {
    return <img src={url} alt="" className={`shrink-0 rounded-full border border-line object-cover ${className}`} />;
  }
  return (
    <span
      className={`entity-tint inline-flex shrink-0 items-center justify-center rounded-full text-[0.65rem] font-medium ${className}`}
      data-entity-type={entity.type}
      aria-hidden="true"
    >
      {avatarInitials(entity.name)}
    </span>
  );
}
