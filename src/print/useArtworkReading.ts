// A picture's resolution graded against the box it prints in. A picture
// whose size cannot be read (or not yet) grades as 0 ppi.

import { useEffect, useState } from 'react';

import { naturalImageSize, type PictureSize } from '../data/pictures/projectImages';
import { useProjectStore } from '../data/store/useProjectStore';
import type { ArtBox } from './artBoxes';
import { gradeResolution, type ResolutionReading } from './resolution';

interface Answer {
  key: string;
  size: PictureSize | undefined;
}

export function useArtworkReading(file: string, box: ArtBox | null): ResolutionReading | undefined {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const folder = useProjectStore((s) => s.filePath);
  const [answer, setAnswer] = useState<Answer | undefined>(undefined);
  const key = projectId !== undefined && file !== '' ? `${projectId}\n${folder ?? ''}\n${file}` : undefined;

  useEffect(() => {
    if (key === undefined || projectId === undefined) return undefined;
    let current = true;
    naturalImageSize(projectId, folder, file).then(
      (size) => { if (current) setAnswer({ key, size }); },
      () => { if (current) setAnswer({ key, size: undefined }); },
    );
    return () => { current = false; };
  }, [key, projectId, folder, file]);

  if (key === undefined || !box) return undefined;
  const size = answer?.key === key ? answer.size : undefined;
  return gradeResolution(file, size ?? { width: 0, height: 0 }, box);
}
