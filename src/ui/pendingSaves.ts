// The registry of writes waiting on a timer, as views of the workspace reach
// it; it lives in the data layer so that every folder save awaits it.
export { flushPendingSaves, registerPendingSave, type PendingSaveFlush } from '../data/folders/pendingSaves';
