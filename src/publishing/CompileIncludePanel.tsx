// The Compile view's choices of chapters and statuses.

import { useProjectStore } from '../data/store/useProjectStore';
import { IncludePanel } from './IncludePanel';

export function CompileIncludePanel() {
  const compile = useProjectStore((s) => s.compile);
  return (
    <IncludePanel
      heading="Include"
      excludedChapterIds={compile.excludedChapterIds}
      skipStatuses={compile.skipStatuses}
      onToggleChapter={(id) => { useProjectStore.getState().toggleChapterIncluded(id); }}
      onSkipStatuses={(skipStatuses) => { useProjectStore.getState().setCompile({ skipStatuses }); }}
      showUntitledParts={false}
      statusHeading="Skip scenes marked"
    />
  );
}
