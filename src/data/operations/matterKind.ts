// Kinds of front and back matter pages, and which export targets include a
// page.

import type { ExportTarget, MatterItem, MatterKind } from '../records/records';

/** Lower-case title to kind, in the order titles are tried. */
export const MATTER_KIND_BY_TITLE: ReadonlyMap<string, MatterKind> = new Map<string, MatterKind>([
  ['dedication', 'dedication'],
  ['epigraph', 'epigraph'],
  ['copyright', 'copyright'],
  ['blank page', 'blank'],
  ['foreword', 'foreword'],
  ['preface', 'preface'],
  ['prologue note', 'prologueNote'],
  ['afterword', 'afterword'],
  ['acknowledgements', 'acknowledgements'],
  ['acknowledgments', 'acknowledgements'],
  ['about the author', 'aboutAuthor'],
  ['also by', 'alsoBy'],
]);

/** The kind a title names: a row's title alone, or followed by a space. */
export function matterKindOfTitle(title: string): MatterKind | undefined {
  const wanted = title.trim().toLowerCase();
  for (const [rowTitle, kind] of MATTER_KIND_BY_TITLE) {
    if (wanted === rowTitle || wanted.startsWith(rowTitle + ' ')) return kind;
  }
  return undefined;
}

/** A page's own kind when it has one, else the kind its title names. */
export function matterKind(item: Pick<MatterItem, 'kind' | 'title'>): MatterKind | undefined {
  return item.kind ?? matterKindOfTitle(item.title);
}

export function isMatterIncluded(
  item: Pick<MatterItem, 'included' | 'includeIn'>,
  target: ExportTarget,
): boolean {
  if (!item.included) return false;
  return item.includeIn === undefined || target === 'manuscript' || item.includeIn === target;
}
