import type { Patch, TimelineEvent } from '../../data/records/records';
import { store, storeWrite } from '../storeWrite';

export function patchEvent(id: string, patch: Patch<TimelineEvent>): void {
  storeWrite(store().patchEvent(id, patch), 'change the event');
}
