// A picture of the text shown large, over everything else.

import { useEffect, useState } from 'react';

import { projectImageUrl } from '../data/projectImages';
import { useProjectStore } from '../data/store/useProjectStore';

export interface PictureViewerProps {
  name: string;
  onClose: () => void;
}

export function PictureViewer({ name, onClose }: PictureViewerProps) {
  const projectId = useProjectStore((s) => s.currentProjectId) ?? '';
  const folder = useProjectStore((s) => s.filePath);
  const [shown, setShown] = useState<{ name: string; url: string | undefined }>();

  useEffect(() => {
    let current = true;
    void projectImageUrl(projectId, folder, name).then((url) => {
      // An answer for a picture no longer shown is dropped.
      if (current) setShown({ name, url });
    });
    return () => {
      current = false;
    };
  }, [projectId, folder, name]);

  const url = shown?.name === name ? shown.url : undefined;
  return (
    <div className="fixed inset-0 z-40 flex items-center justify-center bg-black/60" onClick={onClose} role="presentation">
      <div role="dialog" aria-label={name} className="w-[min(90vw,60rem)] rounded-lg border border-line-strong bg-raised p-4" onClick={(e) => { e.stopPropagation(); }}>
        <h2 className="mb-2 truncate text-sm text-ink-1">{name}</h2>
        {url ? <img src={url} alt="" className="max-h-[72vh] w-full object-contain" /> : <p className="text-sm text-ink-3">Loading…</p>}
      </div>
    </div>
  );
}
