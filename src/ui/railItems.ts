// The fixed tables of the workspace frame: the rail's buttons, the entry
// kind of each entry rail, the manuscript's views and the scene status dots.

import {
  BookOpen,
  BookText,
  FileOutput,
  FlaskConical,
  Gem,
  GitBranch,
  MapPin,
  Printer,
  ScrollText,
  Search,
  Shield,
  SpellCheck,
  Users,
  type LucideIcon,
} from 'lucide-react';

import type { EntityType, SceneStatus } from '../data/records/records';
import type { RailId } from '../data/store/storeTypes';

export interface RailItem {
  id: RailId;
  /** Also the tooltip and the accessible name. */
  label: string;
  icon: LucideIcon;
}

export const RAIL_ITEMS: readonly RailItem[] = [
  { id: 'manuscript', label: 'Manuscript', icon: BookText },
  { id: 'characters', label: 'Characters', icon: Users },
  { id: 'locations', label: 'Locations', icon: MapPin },
  { id: 'items', label: 'Items', icon: Gem },
  { id: 'factions', label: 'Factions', icon: Shield },
  { id: 'lore', label: 'Lore', icon: ScrollText },
  { id: 'timeline', label: 'Timeline', icon: GitBranch },
  { id: 'research', label: 'Research', icon: FlaskConical },
  { id: 'search', label: 'Search', icon: Search },
];

/** The rail buttons under the undo and file buttons. */
export const LOWER_RAIL_ITEMS: readonly RailItem[] = [
  { id: 'compile', label: 'Compile', icon: FileOutput },
  { id: 'formatter', label: 'Ebook Formatting', icon: BookOpen },
  { id: 'print', label: 'Print Formatting', icon: Printer },
  { id: 'spelling', label: 'Spelling', icon: SpellCheck },
];

export const RAIL_ENTITY_TYPES: Readonly<Partial<Record<RailId, EntityType>>> = {
  characters: 'character',
  locations: 'location',
  items: 'item',
  factions: 'faction',
  lore: 'lore',
};

export type ManuscriptView = 'editor' | 'corkboard' | 'outline';

export const MANUSCRIPT_VIEWS: readonly { id: ManuscriptView; label: string }[] = [
  { id: 'editor', label: 'Editor' },
  { id: 'corkboard', label: 'Corkboard' },
  { id: 'outline', label: 'Outline' },
];

export const STATUS_DOT_CLASSES: Readonly<Record<SceneStatus, string>> = {
  done: 'bg-status-done',
  drafting: 'bg-status-drafting',
  todo: 'border border-line-strong',
};
