// The project store: the open project, its lists, the selection and the
// interface state that several views share, and every action that changes
// project data. Each change calls the data layer, reloads the whole open
// project and marks it unsaved. Views read one member at a time, e.g.
// `useProjectStore((s) => s.entities)`; code outside views uses
// `useProjectStore.getState()`.

import { create } from 'zustand';

import { flushProjectPatchWhenHidden } from '../operations/patchProjectSoon';
import { createDesignSlice, type DesignActions } from './designSlice';
import { createEntitySlice, type EntityActions } from './entitySlice';
import { createFindSlice, type FindActions } from './findSlice';
import { createInterfaceSlice, withoutCopiesTab, type InterfaceActions } from './interfaceSlice';
import { createManuscriptSlice, type ManuscriptActions } from './manuscriptSlice';
import { createPagesSlice, type PagesActions } from './pagesSlice';
import { createPictureSlice, type PictureActions } from './pictureSlice';
import { createProjectSlice, type ProjectActions } from './projectSlice';
import { initialProjectData, type ProjectData } from './storeState';

export type ProjectStore = ProjectData &
  ProjectActions &
  ManuscriptActions &
  FindActions &
  InterfaceActions &
  PagesActions &
  EntityActions &
  PictureActions &
  DesignActions;

export const useProjectStore = create<ProjectStore>()((...store) => ({
  ...initialProjectData(),
  ...createProjectSlice(...store),
  ...createManuscriptSlice(...store),
  ...createFindSlice(...store),
  ...createInterfaceSlice(...store),
  ...createPagesSlice(...store),
  ...createEntitySlice(...store),
  ...createPictureSlice(...store),
  ...createDesignSlice(...store),
}));

/** Removes the Copies tab when it is open; the Scene tab is shown when Copies was. */
export function closeCopiesTab(): void {
  useProjectStore.setState(withoutCopiesTab);
}

// A design change waits 800 ms for its write; leaving the page must not lose it.
if (typeof document !== 'undefined') flushProjectPatchWhenHidden(document);
