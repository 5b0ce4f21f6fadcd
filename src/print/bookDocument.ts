// What the print code reads of a compiled book document. The builder makes
// the full record; here only the members the print views and the bridge use
// are named, and blocks are read member by member.

export interface BlockLike {
  readonly type: string;
}

export interface DocumentLike {
  title: string;
  wordCount: number;
  sceneCount: number;
  blocks: readonly BlockLike[];
}

/** One member of a block, whatever its variant. */
export function blockField(block: BlockLike, key: string): unknown {
  return (block as unknown as Record<string, unknown>)[key];
}

/** The picture of an `image` block with a name, or undefined. */
export function imageBlockName(block: BlockLike): string | undefined {
  if (block.type !== 'image') return undefined;
  const name = blockField(block, 'name');
  return typeof name === 'string' && name !== '' ? name : undefined;
}
