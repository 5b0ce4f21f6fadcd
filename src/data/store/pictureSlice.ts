// Pictures of the project: the cover, entries' portraits and galleries, and
// pictures placed in a document. Adding a picture needs the project's folder,
// where the picture's file goes. Errors of picking and importing become a
// notice. A replaced or removed picture is kept until the folder's saves no
// longer name it.

import type { StateCreator } from 'zustand';

import { rewriteEntity } from '../operations/entities';
import { galleryImages, portraitImageName } from '../pictures/entityImages';
import { noteDiscardedPicture } from '../pictures/discardedPictures';
import { importProjectImage, pickImageFile } from '../pictures/projectImages';
import { rewriteProject } from '../operations/projects';
import type { Entity, EntityImage, Patch } from '../records/records';
import { findById } from '../operations/selectors';
import { FOLDER_FIRST_NOTICE, dataAction, errorText } from './storeHelpers';
import type { ProjectStore } from './useProjectStore';

export interface PictureActions {
  setCover(): Promise<void>;
  clearCover(): Promise<void>;
  setPortrait(entityId: string): Promise<void>;
  clearPortrait(entityId: string): Promise<void>;
  addEntityImage(entityId: string): Promise<void>;
  removeEntityImage(entityId: string, name: string): Promise<void>;
  setImageCaption(entityId: string, name: string, caption: string): Promise<void>;
  /** Imports a picked picture for the open document; the editor inserts it. */
  insertNoteImage(): Promise<string | undefined>;
}

/** The portrait named explicitly, so the gallery can change without moving it. */
function explicitPortrait(entity: Entity, images: EntityImage[]) {
  return { portraitImage: portraitImageName(entity), images };
}

export const createPictureSlice: StateCreator<ProjectStore, [], [], PictureActions> = (set, get) => {
  /** Asks for a picture and imports it; undefined when cancelled or failed (with a notice). */
  async function pickAndImport(projectId: string): Promise<string | undefined> {
    const folder = get().filePath;
    if (folder === undefined) {
      set({ notice: FOLDER_FIRST_NOTICE });
      return undefined;
    }
    try {
      const source = await pickImageFile();
      return source === undefined ? undefined : await importProjectImage(projectId, folder, source);
    } catch (error) {
      set({ notice: errorText(error) });
      return undefined;
    }
  }

  // The file stays until no saved state of the folder names it, so a backup restored later still finds it.
  function discard(projectId: string, name: string | undefined): void {
    if (name !== undefined) noteDiscardedPicture(projectId, name);
  }

  const entityOf = (id: string): Entity | undefined => findById(get().entities, id);

  /**
   * Changes an entry's pictures from its stored state (never from the
   * store's copy, which an edit started just before may have outdated), then
   * lets go of the picture the change dropped, named by `dropped`.
   */
  async function changePictures(
    entity: Entity,
    change: (stored: Entity) => Patch<Entity> | undefined,
    dropped?: (before: Entity) => string | undefined,
  ): Promise<void> {
    await dataAction(get, set, async () => {
      const before = await rewriteEntity(entity.id, change);
      if (before && dropped) discard(entity.projectId, dropped(before));
    });
  }

  async function changeCover(projectId: string, name: string | undefined): Promise<void> {
    await dataAction(get, set, async () => {
      const before = await rewriteProject(projectId, () => ({ coverImage: name }));
      if (before?.coverImage !== name) discard(projectId, before?.coverImage);
    });
  }

  return {
    async setCover() {
      const project = get().manuscript?.project;
      if (!project) return;
      const name = await pickAndImport(project.id);
      if (name === undefined) return;
      await changeCover(project.id, name);
    },

    async clearCover() {
      const project = get().manuscript?.project;
      if (!project) return;
      await changeCover(project.id, undefined);
    },

    async setPortrait(entityId) {
      const entity = entityOf(entityId);
      if (!entity) return;
      const name = await pickAndImport(entity.projectId);
      if (name === undefined) return;
      await changePictures(entity, (stored) => ({ portraitImage: name, images: galleryImages(stored) }), portraitImageName);
    },

    async clearPortrait(entityId) {
      const entity = entityOf(entityId);
      if (!entity) return;
      await changePictures(entity, (stored) => ({ portraitImage: undefined, images: galleryImages(stored) }), portraitImageName);
    },

    async addEntityImage(entityId) {
      const entity = entityOf(entityId);
      if (!entity) return;
      const name = await pickAndImport(entity.projectId);
      if (name === undefined) return;
      await changePictures(entity, (stored) => explicitPortrait(stored, [...galleryImages(stored), { name, caption: '' }]));
    },

    async removeEntityImage(entityId, name) {
      const entity = entityOf(entityId);
      if (!entity) return;
      // Only a gallery picture is removed here; the portrait has its own action.
      const inGallery = (stored: Entity) => galleryImages(stored).some((image) => image.name === name);
      await changePictures(
        entity,
        (stored) => (inGallery(stored) ? explicitPortrait(stored, galleryImages(stored).filter((image) => image.name !== name)) : undefined),
        (before) => (inGallery(before) ? name : undefined),
      );
    },

    async setImageCaption(entityId, name, caption) {
      const entity = entityOf(entityId);
      if (!entity) return;
      await changePictures(entity, (stored) =>
        explicitPortrait(stored, galleryImages(stored).map((image) => (image.name === name ? { ...image, caption } : image))),
      );
    },

    async insertNoteImage() {
      const projectId = get().currentProjectId;
      if (projectId === undefined || get().filePath === undefined) {
        set({ notice: FOLDER_FIRST_NOTICE });
        return undefined;
      }
      return pickAndImport(projectId);
    },
  };
};
