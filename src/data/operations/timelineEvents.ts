// Timeline events, ordered over the whole project.

import { appDb } from '../records/db';
import { newId } from '../records/newId';
import { insertAt, sortByOrder } from '../records/order';
import type { Patch, TimelineEvent } from '../records/records';
import { relocateInProject, renumber } from './relocateInProject';
import { updateRecord } from './updateRecord';

export type EventFields = Partial<Pick<TimelineEvent, 'title' | 'whenLabel' | 'description' | 'entityIds' | 'sceneId'>>;

export async function listEvents(projectId: string): Promise<TimelineEvent[]> {
  return sortByOrder(await appDb.events.where('projectId').equals(projectId).toArray());
}

/**
 * Adds an event with the caller's fields laid over the defaults, right after
 * the event to follow, or at the end when there is none (or it is gone).
 */
export async function insertEvent(
  projectId: string,
  fields: EventFields = {},
  afterId?: string,
): Promise<string> {
  const id = newId();
  const event: TimelineEvent = {
    title: 'New event',
    whenLabel: '',
    description: '',
    entityIds: [],
    ...fields,
    id,
    projectId,
    order: 0,
    updatedAt: Date.now(),
  };
  await appDb.transaction('rw', appDb.events, async () => {
    const list = sortByOrder(await appDb.events.where('projectId').equals(projectId).toArray());
    const after = afterId === undefined ? -1 : list.findIndex((e) => e.id === afterId);
    const at = after < 0 ? list.length : after + 1;
    const ordered = insertAt(list, event, at);
    event.order = at;
    await appDb.events.add(event);
    await renumber(appDb.events, ordered);
  });
  return id;
}

export async function updateEvent(id: string, patch: Patch<TimelineEvent>): Promise<void> {
  await updateRecord(appDb.events, id, patch, true);
}

export async function getEvent(id: string): Promise<TimelineEvent | undefined> {
  return appDb.events.get(id);
}

export async function putEvent(event: TimelineEvent): Promise<void> {
  await appDb.events.put(event);
}

/** Deletes the event alone; the others keep their numbers. */
export async function deleteEvent(id: string): Promise<void> {
  await appDb.events.delete(id);
}

export async function relocateEvent(id: string, index: number): Promise<void> {
  await appDb.transaction('rw', appDb.events, () => relocateInProject(appDb.events, id, index));
}
