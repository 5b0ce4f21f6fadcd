import { countEntityMentions } from '../data/content/entityMentions';
import { flushEditor } from '../data/store/editorFlush';
import { useProjectStore } from '../data/store/useProjectStore';

// How many linked mentions the entry has over the project at this moment:
// the editor's pending typing is written first, so a name linked a moment
// ago is counted. Counted when asked rather than kept from the last reload,
// so a question asked at once never says there are none.
export async function mentionTotal(entityId: string): Promise<number> {
  const projectId = useProjectStore.getState().currentProjectId;
  if (projectId === undefined) return 0;
  await flushEditor();
  const counts = await countEntityMentions(projectId, entityId);
  return [...counts.values()].reduce((sum, n) => sum + n, 0);
}
