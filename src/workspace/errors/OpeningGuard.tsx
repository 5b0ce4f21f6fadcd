import { Component, useEffect, type ReactNode } from 'react';

import { couldNotOpenNotice } from '../../data/store/projectSlice';
import { useProjectStore } from '../../data/store/useProjectStore';
import { loadOpeningProjectId } from '../../data/records/storePreferences';
import { reportError } from './reportError';

/**
 * How long a project must stay drawn before it counts as opened. The views
 * come in their own chunks, so the first commit is not yet the whole window.
 */
export const SHOWN_AFTER_MS = 3000;

interface State {
  error: { value: unknown } | undefined;
  /** The project was still being opened when the error came. */
  opening: boolean;
}

// Around the workspace: an error while a project is still being opened (not
// yet drawn for a moment) brings back the start screen with a notice, the
// project still listed. Otherwise the error screen would come back at every
// start, since the program reopens the last project. Later errors go on to
// the error screen as before.
export class OpeningGuard extends Component<{ children?: ReactNode }, State> {
  override state: State = { error: undefined, opening: false };

  static getDerivedStateFromError(value: unknown): State {
    return { error: { value }, opening: loadOpeningProjectId() !== undefined };
  }

  override componentDidCatch(value: unknown): void {
    if (!this.state.opening) return;
    reportError(value, 'opening a project');
    const store = useProjectStore.getState();
    const id = loadOpeningProjectId();
    const title = store.projects.find((p) => p.id === id)?.title ?? store.manuscript?.project.title ?? 'That project';
    void store.showStartScreen(couldNotOpenNotice(title));
  }

  override render(): ReactNode {
    const { error, opening } = this.state;
    if (error === undefined) return this.props.children;
    // Passed on to the error screen.
    if (!opening) throw error.value;
    return null;
  }
}

/** Inside the guard: marks the shown project as opened once it has stayed drawn for a moment. */
export function ProjectShown() {
  const shownId = useProjectStore((s) => s.manuscript?.project.id);
  useEffect(() => {
    if (shownId === undefined) return;
    const shown = () => { useProjectStore.getState().projectShown(shownId); };
    const timer = window.setTimeout(shown, SHOWN_AFTER_MS);
    // Closed or reloaded with the project on screen: it was shown. A hung or
    // killed page never gets here.
    window.addEventListener('pagehide', shown);
    return () => {
      window.clearTimeout(timer);
      window.removeEventListener('pagehide', shown);
    };
  }, [shownId]);
  return null;
}
