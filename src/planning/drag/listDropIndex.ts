// Where an item dropped on another item of one flat list goes: the target's
// place among the others, one further when the item moves down, so it lands
// after a later target and before an earlier one.

/** The new index of `draggedId`, or undefined when the drop changes nothing. */
export function listDropIndex(ids: readonly string[], draggedId: string, targetId: string): number | undefined {
  const from = ids.indexOf(draggedId);
  const to = ids.indexOf(targetId);
  if (from < 0 || to < 0 || from === to) return undefined;
  const others = ids.filter((id) => id !== draggedId);
  return others.indexOf(targetId) + (from < to ? 1 : 0);
}
