// What the workspace frame hands to the views that join its rail.

import type { RailId } from '../data/store/storeTypes';
import type { ConfirmOpen } from '../data/store/projectFileActions';
import type { ManuscriptView } from './railItems';
import type { MentionMode, ThemeControlProps } from './theme/themeSettings';

export interface TimelineFilters {
  entityId: string | null;
  unwrittenOnly: boolean;
  outOfOrderOnly: boolean;
}

export const NO_TIMELINE_FILTERS: Readonly<TimelineFilters> = Object.freeze({
  entityId: null,
  unwrittenOnly: false,
  outOfOrderOnly: false,
});

export interface LeftPanelProps {
  rail: RailId;
  onNewProject: () => void;
  /** Given only in the desktop shell. */
  onOpenFile?: (() => void) | undefined;
  onOpenProjectSettings: () => void;
  timelineFilters: TimelineFilters;
  onChangeTimelineFilters: (next: TimelineFilters) => void;
}

export interface CentreViewProps {
  rail: RailId;
  mentionMode: MentionMode;
  typewriter: boolean;
  timelineFilters: TimelineFilters;
}

/** One of the manuscript area's views (editor, corkboard, outline). */
export interface ManuscriptBodyProps {
  mentionMode: MentionMode;
  typewriter: boolean;
}

export interface RightPanelProps extends ThemeControlProps {
  rail: RailId;
}

export interface StartScreenProps {
  onNewProject: () => void;
  confirmOpen: ConfirmOpen;
}

export type { ManuscriptView };
