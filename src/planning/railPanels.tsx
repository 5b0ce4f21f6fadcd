// The planning views as the workspace's rail hands them its props.

import type { CentreViewProps, LeftPanelProps } from '../ui/viewProps';
export { NotesPanel } from './notes/NotesPanel';
import { TimelineFilterPanel } from './timeline/TimelineFilterPanel';
import { TimelineView } from './timeline/TimelineView';

export function TimelineLeftPanel({ timelineFilters, onChangeTimelineFilters }: LeftPanelProps) {
  return <TimelineFilterPanel filters={timelineFilters} onChange={onChangeTimelineFilters} />;
}

export function TimelineCentreView({ timelineFilters }: CentreViewProps) {
  return <TimelineView filters={timelineFilters} />;
}
