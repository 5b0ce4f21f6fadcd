// The stored form of rich text: a `DocNode` tree kept as compact JSON in the
// `content` member of scenes, matter pages and notes.
//
// Older data holds plain text instead: a content that is blank, or whose
// first non-whitespace character is not `{`, is read as one paragraph per
// line. Stored JSON comes from files the author may have edited or from other
// versions, so everything that walks a tree tolerates missing or odd members.

export interface DocMark {
  type: string;
  attrs?: Record<string, unknown>;
}

export interface DocNode {
  type: string;
  attrs?: Record<string, unknown>;
  content?: DocNode[];
  text?: string;
  marks?: DocMark[];
}

/** A document holding one empty paragraph. Use `emptyDoc` for a copy to change. */
export const EMPTY_DOC: Readonly<DocNode> = Object.freeze({
  type: 'doc',
  content: Object.freeze([Object.freeze({ type: 'paragraph' })]) as DocNode[],
});

export function emptyDoc(): DocNode {
  return { type: 'doc', content: [{ type: 'paragraph' }] };
}

/** The children of a node, an empty list when it has none or they are malformed. */
export function childrenOf(node: DocNode): DocNode[] {
  const content: unknown = node.content;
  if (!Array.isArray(content)) return [];
  const nodes: unknown[] = content.every(isObject) ? content : content.filter(isObject);
  return nodes as DocNode[];
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** True when the content is stored JSON rather than older plain text. */
export function looksLikeJson(stored: string): boolean {
  return stored.trimStart().startsWith('{');
}

/**
 * The document of a stored JSON content, or undefined for plain text and for
 * JSON that does not parse or is not a document. Operations that rewrite
 * content use this, so they never turn older plain text into something else.
 */
export function parseStoredDoc(stored: string): DocNode | undefined {
  if (!looksLikeJson(stored)) return undefined;
  let value: unknown;
  try {
    value = JSON.parse(stored);
  } catch {
    return undefined;
  }
  return isObject(value) && value.type === 'doc' ? (value as unknown as DocNode) : undefined;
}

/** One paragraph per line; a carriage return before a line feed is dropped. */
export function plainTextDoc(text: string): DocNode {
  const content = text.split('\n').map((raw): DocNode => {
    const line = raw.endsWith('\r') ? raw.slice(0, -1) : raw;
    return line.trim() === ''
      ? { type: 'paragraph' }
      : { type: 'paragraph', content: [{ type: 'text', text: line }] };
  });
  return { type: 'doc', content };
}

export function parseDoc(stored: string): DocNode {
  if (stored.trim() === '') return emptyDoc();
  return parseStoredDoc(stored) ?? plainTextDoc(stored);
}

/** The compact JSON text that is stored. */
export function serializeDoc(doc: DocNode): string {
  return JSON.stringify(doc);
}

/** A paragraph with nothing visible: only text (or untyped) children, all blank. */
export function isEmptyParagraph(node: DocNode): boolean {
  if (node.type !== 'paragraph') return false;
  let text = '';
  for (const child of childrenOf(node)) {
    const type: unknown = child.type;
    if (type !== undefined && type !== 'text') return false;
    if (typeof child.text === 'string') text += child.text;
  }
  return text.trim() === '';
}

/**
 * Joins two stored documents, dropping the empty paragraphs at the seam: at
 * the end of the first and at the start of the second.
 */
export function mergeDocs(first: string, second: string): string {
  const head = childrenOf(parseDoc(first));
  const tail = childrenOf(parseDoc(second));
  let end = head.length;
  while (end > 0 && isEmptyParagraph(head[end - 1] as DocNode)) end -= 1;
  let start = 0;
  while (start < tail.length && isEmptyParagraph(tail[start] as DocNode)) start += 1;
  const blocks = [...head.slice(0, end), ...tail.slice(start)];
  return serializeDoc({ type: 'doc', content: blocks.length > 0 ? blocks : [{ type: 'paragraph' }] });
}
