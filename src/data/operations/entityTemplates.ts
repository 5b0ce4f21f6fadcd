// Display words for the five kinds of story-bible entry and the fields a new
// entry of each kind starts with.

import type { EntityType } from '../records/records';

export const ENTITY_TYPE_LABELS: Readonly<
  Record<EntityType, { readonly singular: string; readonly plural: string }>
> = {
  character: { singular: 'Character', plural: 'Characters' },
  location: { singular: 'Location', plural: 'Locations' },
  item: { singular: 'Item', plural: 'Items' },
  faction: { singular: 'Faction', plural: 'Factions' },
  lore: { singular: 'Lore', plural: 'Lore' },
};

export interface FieldTemplate {
  readonly group: string;
  readonly label: string;
}

export const ENTITY_FIELD_TEMPLATES: Readonly<Record<EntityType, readonly FieldTemplate[]>> = {
  character: [
    { group: 'Basics', label: 'Age' },
    { group: 'Basics', label: 'Occupation' },
    { group: 'Appearance', label: 'Build' },
    { group: 'Appearance', label: 'Notable feature' },
  ],
  location: [
    { group: 'Details', label: 'Region' },
    { group: 'Details', label: 'Population' },
    { group: 'Details', label: 'Ruled by' },
    { group: 'Atmosphere', label: 'Feels like' },
    { group: 'Atmosphere', label: 'Sounds and smells' },
  ],
  item: [
    { group: 'Details', label: 'Owner' },
    { group: 'Details', label: 'Origin' },
    { group: 'Details', label: 'Appearance' },
    { group: 'Story', label: 'Significance' },
  ],
  faction: [
    { group: 'Details', label: 'Led by' },
    { group: 'Details', label: 'Seat of power' },
    { group: 'Details', label: 'Size' },
    { group: 'Story', label: 'Goal' },
    { group: 'Story', label: 'Opposes' },
  ],
  lore: [
    { group: 'Details', label: 'Kind' },
    { group: 'Details', label: 'Known by' },
    { group: 'Story', label: 'Why it matters' },
  ],
};
