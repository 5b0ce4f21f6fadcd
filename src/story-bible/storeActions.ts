import { useProjectStore } from '../data/store/useProjectStore';

/** The store's actions, read when called rather than held by a view. */
export const actions = () => useProjectStore.getState();
