import type { Patch, TimelineEvent } from '../../data/records';
import { store, storeWrite } from '../storeWrite';

export function patchEvent(id: string, patch: Patch<TimelineEvent>): void {
  storeWrite(store().patchEvent(id, patch), 'change the event');
}
