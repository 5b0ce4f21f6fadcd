import { X } from 'lucide-react';
import { useEffect, useEffectEvent } from 'react';

import { useProjectImage } from '../ui/widgets';

export interface FullSizeImageViewerProps {
  name: string;
  caption?: string | undefined;
  onClose: () => void;
}

// A picture over the whole window. It closes on Escape anywhere, on its close
// button, and on a press anywhere but the picture itself.
export function FullSizeImageViewer({ name, caption = '', onClose }: FullSizeImageViewerProps) {
  const image = useProjectImage(name);
  const close = useEffectEvent(() => {
    onClose();
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
    };
  }, []);

  return (
    <div
      role="dialog"
      aria-label={caption !== '' ? caption : 'Image'}
      className="fixed inset-0 z-50 flex flex-col items-center justify-center gap-3 bg-black/80 p-8"
      onMouseDown={(event) => {
        if (!(event.target instanceof HTMLImageElement)) onClose();
      }}
    >
      <button
        type="button"
        autoFocus
        className="ui-icon-btn absolute right-4 top-4 text-white"
        aria-label="Close"
        title="Close"
        onClick={onClose}
      >
        <X size={18} strokeWidth={2} />
      </button>
      {image.status === 'ready' && <img src={image.url} alt={caption !== '' ? caption : 'Image'} className="min-h-0 max-w-full flex-1 object-contain" />}
      {/* While the picture is read, only its place: most pictures arrive too soon for any words to be read. */}
      {image.status === 'loading' && <div role="status" aria-label="Loading the picture" className="min-h-0 flex-1" />}
      {image.status === 'missing' && <p className="text-sm text-white/80">That image is missing from the project folder.</p>}
      {caption !== '' && <p className="text-sm text-white/90">{caption}</p>}
    </div>
  );
}
