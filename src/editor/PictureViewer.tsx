// A picture of the text shown large.

import { useEffect, useState } from 'react';

import { projectImageUrl } from '../data/pictures/projectImages';
import { useProjectStore } from '../data/store/useProjectStore';
import { Modal } from '../ui/widgets';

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
    <Modal title={name} onClose={onClose} large dismissOnBackdrop>
      {url ? <img src={url} alt="" className="max-h-[72vh] w-full object-contain" /> : <p className="text-sm text-ink-3">Loading…</p>}
    </Modal>
  );
}
