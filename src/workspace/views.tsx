// Which view each rail shows. An area joins the workspace by adding its
// line here; a rail without a line has no button, so the rail never offers a
// view that does not exist.
//
// For each rail: `left` is the left panel, `centre` the centre panel (the
// manuscript area when absent) and `right` the right panel (the manuscript
// rail's when absent). The manuscript area shows one of MANUSCRIPT_BODIES.

import type { ComponentType } from 'react';

import type { RailId } from '../data/store/storeTypes';
import { CorkboardView, NotesPanel, OutlineView, TimelineCentreView, TimelineLeftPanel } from '../planning';
import { CompileIncludePanel, CompileView } from '../publishing';
import { EntityListPanel, EntityViewPanel } from '../story-bible/entityRails';
import { ManuscriptLeftFallback, RightPanelFallback } from './fallbackPanels';
import type { ManuscriptView } from './railItems';
import type { CentreViewProps, LeftPanelProps, ManuscriptBodyProps, RightPanelProps, StartScreenProps } from './viewProps';

export interface RailView {
  left?: ComponentType<LeftPanelProps>;
  centre?: ComponentType<CentreViewProps>;
  right?: ComponentType<RightPanelProps>;
}

export const RAIL_VIEWS: Readonly<Partial<Record<RailId, RailView>>> = {
  manuscript: { left: ManuscriptLeftFallback, right: RightPanelFallback },
  characters: { left: EntityListPanel, centre: EntityViewPanel },
  locations: { left: EntityListPanel, centre: EntityViewPanel },
  items: { left: EntityListPanel, centre: EntityViewPanel },
  factions: { left: EntityListPanel, centre: EntityViewPanel },
  lore: { left: EntityListPanel, centre: EntityViewPanel },
  compile: { left: CompileIncludePanel, centre: CompileView },
  research: { left: NotesPanel },
  timeline: { left: TimelineLeftPanel, centre: TimelineCentreView },
};

export const MANUSCRIPT_BODIES: Readonly<Partial<Record<ManuscriptView, ComponentType<ManuscriptBodyProps>>>> = {
  corkboard: CorkboardView,
  outline: OutlineView,
};

/** The screen without a current project; the frame's own minimal one when absent. */
export const START_SCREEN: ComponentType<StartScreenProps> | undefined = undefined;
