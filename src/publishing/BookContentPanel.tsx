// What goes into the ebook and the print edition, saved with the project.

import { useProjectStore } from '../data/store/useProjectStore';
import { IncludePanel } from './IncludePanel';

export function BookContentPanel() {
  const content = useProjectStore((s) => s.bookContent);
  return (
    <IncludePanel
      heading="In the book"
      note="Saved with the project. Separate from Compile."
      excludedChapterIds={content.excludedChapterIds}
      skipStatuses={content.skipStatuses}
      onToggleChapter={(id) => { useProjectStore.getState().toggleBookChapter(id); }}
      onSkipStatuses={(skipStatuses) => { useProjectStore.getState().setBookContent({ skipStatuses }); }}
      showUntitledParts
      statusHeading="Leave out scenes marked"
      statusNote="A finished book normally leaves nothing out."
    />
  );
}
