import { useEffect, useState } from 'react';

import { isDesktopApp } from '../data/folders/desktop';
import { app } from '../shell';

export interface AppIdentity {
  name: string;
  version: string;
}

export const DEFAULT_APP_IDENTITY: Readonly<AppIdentity> = Object.freeze({ name: 'Quillmere', version: '0.9.7' });

// The program's name and version as the desktop shell was built with them;
// the defaults outside it, and until (or unless) the shell answers.
export function useAppIdentity(): AppIdentity {
  const [identity, setIdentity] = useState<AppIdentity>(DEFAULT_APP_IDENTITY);
  useEffect(() => {
    if (!isDesktopApp()) return;
    let current = true;
    Promise.all([app.getName(), app.getVersion()]).then(
      ([name, version]) => {
        if (current) setIdentity({ name, version });
      },
      (error: unknown) => {
        console.error('Could not read the application name and version:', error);
      },
    );
    return () => {
      current = false;
    };
  }, []);
  return identity;
}
