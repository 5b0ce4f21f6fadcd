import { createContext, useContext } from 'react';

import type { ConfirmReplace } from '../data/store/projectFileActions';

// The frame's question before Save as replaces another book's project file,
// for every save-as the workspace starts. Without it the save is refused
// with a notice, which is the safe answer.
export const ConfirmReplaceContext = createContext<ConfirmReplace | undefined>(undefined);

export function useConfirmReplace(): ConfirmReplace | undefined {
  return useContext(ConfirmReplaceContext);
}
