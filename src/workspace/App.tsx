import { useEffect } from 'react';

import { hideSplash, logStartupTiming } from './splash';

// The workspace root. Until the project store lands it only mounts and
// takes the splash down.
export function App() {
  useEffect(() => {
    logStartupTiming();
    hideSplash();
  }, []);
  return <main className="app-root" aria-label="Quillmere" />;
}
