import { useEffect, useState } from 'react';

import { projectImageUrl } from '../../data/pictures/projectImages';
import { useProjectStore } from '../../data/store/useProjectStore';

/**
 * One of the open project's pictures as a view sees it: still being read,
 * ready at a displayable address, or not to be had (no name, no project, or
 * not found). A view says "missing" only for the last.
 */
export type ProjectImage = { status: 'loading' } | { status: 'ready'; url: string } | { status: 'missing' };

interface Answer {
  key: string;
  url: string | null;
}

const LOADING: ProjectImage = { status: 'loading' };
const MISSING: ProjectImage = { status: 'missing' };

// An answer for inputs that have changed since it was asked is dropped; until
// the answer for the present inputs is in, the picture is loading.
export function useProjectImage(name: string | undefined | null): ProjectImage {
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

  if (key === undefined) return MISSING;
  if (answer?.key !== key) return LOADING;
  return answer.url === null ? MISSING : { status: 'ready', url: answer.url };
}

// A displayable address of one of the open project's pictures, or null while
// it is being read, without a name or project, or when it cannot be found.
export function useProjectImageUrl(name: string | undefined | null): string | null {
  const image = useProjectImage(name);
  return image.status === 'ready' ? image.url : null;
}
