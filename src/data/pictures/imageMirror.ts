// The database's copy of every project picture, so a project shows its
// pictures when its folder is missing and can put lost files back.
//
// These never fail: a picture copy is a safety net, and a failure to keep
// one must not stop the author's work. Each failure is a console warning and
// a neutral answer. Only deleting a whole project's copies lets errors
// through, as the project's deletion depends on it.

import { appDb } from '../records/db';
import type { ProjectImage } from '../records/records';

export async function mirrorImage(projectId: string, name: string, bytes: Uint8Array, mime: string): Promise<boolean> {
  try {
    await appDb.images.put({ projectId, name, bytes, mime, addedAt: Date.now() });
    return true;
  } catch (error) {
    console.warn(`Could not mirror image ${name}:`, error);
    return false;
  }
}

export async function readMirroredImage(projectId: string, name: string): Promise<ProjectImage | undefined> {
  try {
    return await appDb.images.get([projectId, name]);
  } catch (error) {
    console.warn(`Could not read mirrored image ${name}:`, error);
    return undefined;
  }
}

export async function removeMirroredImage(projectId: string, name: string): Promise<void> {
  try {
    await appDb.images.delete([projectId, name]);
  } catch (error) {
    console.warn(`Could not remove mirrored image ${name}:`, error);
  }
}

export async function listMirroredImages(projectId: string): Promise<string[]> {
  try {
    const keys = await appDb.images.where('projectId').equals(projectId).primaryKeys();
    return keys.map(([, name]) => name);
  } catch (error) {
    console.warn('Could not list mirrored images:', error);
    return [];
  }
}

export async function countMirroredImages(projectId: string): Promise<number> {
  try {
    return await appDb.images.where('projectId').equals(projectId).count();
  } catch (error) {
    console.warn('Could not count mirrored images:', error);
    return 0;
  }
}

export async function deleteProjectImages(projectId: string): Promise<void> {
  await appDb.images.where('projectId').equals(projectId).delete();
}
