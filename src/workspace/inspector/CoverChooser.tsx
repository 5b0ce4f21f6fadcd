// The book's cover in the Project tab: shown, chosen, replaced or removed.

import { ImagePlus } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { useProjectImage } from '../../ui/widgets';

export function CoverChooser() {
  const cover = useProjectStore((s) => s.manuscript?.project.coverImage);
  const filePath = useProjectStore((s) => s.filePath);
  const picture = useProjectImage(cover);
  return (
    <section className="mt-4 border-t border-line pt-3">
      <h3 className="mb-2 text-xs text-ink-3">Cover</h3>
      {picture.status === 'ready' ? (
        <img src={picture.url} alt="Cover" className="max-h-[12rem] w-full object-contain" />
      ) : (
        <div className="flex h-[8rem] items-center justify-center rounded border border-dashed border-line-strong p-2 text-center text-xs text-ink-3">
          {/* Nothing said while the cover is read; "missing" only once it cannot be had. */}
          {!cover ? 'No cover' : picture.status === 'missing' ? 'Image missing from the project folder' : ''}
        </div>
      )}
      <div className="mt-2 flex gap-2">
        <button type="button" className="ui-btn ui-btn-outline flex items-center gap-1.5 px-2 py-1 text-xs" onClick={() => void useProjectStore.getState().setCover()}>
          <ImagePlus size={13} aria-hidden />
          {cover ? 'Replace' : 'Choose'}
        </button>
        {cover && (
          <button type="button" className="ui-btn ui-btn-outline px-2 py-1 text-xs text-danger" onClick={() => void useProjectStore.getState().clearCover()}>
            Remove
          </button>
        )}
      </div>
      {filePath === undefined && (
        <p className="mt-2 text-xs text-ink-3">Save this project to a folder first — the image is copied in beside the manuscript.</p>
      )}
    </section>
  );
}
