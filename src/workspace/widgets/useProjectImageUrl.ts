import { useEffect, useState } from 'react';

import { projectImageUrl } from '../../data/pictures/projectImages';
import { useProjectStore } from '../../data/store/useProjectStore';

interface Answer {
  key: string;
  url: string | null;
}

// A displayable address of one of the open project's pictures, or null while
// it is being read, without a name or project, or when it cannot be found.
// An answer for inputs that have changed since it was asked is dropped.
export function useProjectImageUrl(name: string | undefined | null): string | null {
  const projectId = useProjectStore((s) => s.currentProjectId);
  const folder = useProjectStore((s) => s.filePath);
  const [answer, setAnswer] = useState<Answer | undefined>();
  const key = projectId !== undefined && name ? `${projectId}\n${folder ?? ''}\n${name}` : undefined;

  useEffect(() => {
    if (key === undefined || projectId === undefined || !name) return;
    let current = true;
    projectImageUrl(projectId, folder, name).then(
      (url) => {
        if (current) setAnswer({ key, url: url ?? null });
      },
      () => {
        if (current) setAnswer({ key, url: null });
      },
    );
    return () => {
      current = false;
    };
  }, [key, projectId, folder, name]);

  return answer !== undefined && answer.key === key ? answer.url : null;
}
