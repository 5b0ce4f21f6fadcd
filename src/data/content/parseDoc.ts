// The stored form of rich text: a `DocNode` tree kept as compact JSON in the
// `content` member of scenes, matter pages and notes.
//
// Older data holds plain text instead: a content that is blank, or whose
// first non-whitespace character is not `{`, is read as one paragraph per
// line. Stored JSON comes from files the author may have edited or from other
// versions, so everything that walks a tree tolerates missing or odd members.
//
// Those walks recurse, one call or more per level, and a crafted document may
// nest a hundred thousand levels deep: read as it stands, it would overflow
// the stack of every walk (compile, ebook, print, word counts, search). So a
// document is never deeper than MAX_DOC_DEPTH once read: a node at that depth
// that still holds others becomes one paragraph of their text. No document
// the editor makes comes near it; a project file holding one is refused when
// read (`nestsTooDeeply`).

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

/** Levels below the document node: far beyond any list in a list in a quotation. */
export const MAX_DOC_DEPTH = 100;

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
  if (!isObject(value) || value.type !== 'doc') return undefined;
  const doc = value as unknown as DocNode;
  return nestsTooDeeply(stored) ? capDocDepth(doc) : doc;
}

/**
 * Whether a stored JSON text nests deeper than a document may. A cheap
 * overestimate: it counts brackets (two a level: the node and its content
 * list) outside strings, so a text within the limit never needs a walk.
 */
export function nestsTooDeeply(stored: string): boolean {
  const limit = 2 * (MAX_DOC_DEPTH + 1);
  let depth = 0;
  let inString = false;
  for (let i = 0; i < stored.length; i += 1) {
    const c = stored.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i += 1;
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) {
      inString = true;
    } else if (c === 0x7b || c === 0x5b) {
      depth += 1;
      if (depth > limit) return true;
    } else if (c === 0x7d || c === 0x5d) {
      depth -= 1;
    }
  }
  return false;
}

/** The text of every node under `node`, read without recursion. */
function textBelow(node: DocNode): string {
  let text = '';
  const stack: DocNode[] = [node];
  for (let next = stack.pop(); next !== undefined; next = stack.pop()) {
    if (typeof next.text === 'string') text += next.text;
    const children = childrenOf(next);
    for (let i = children.length - 1; i >= 0; i -= 1) stack.push(children[i] as DocNode);
  }
  return text;
}

/** The document with every node at MAX_DOC_DEPTH that holds others made one paragraph of its text. */
export function capDocDepth(doc: DocNode): DocNode {
  const root: DocNode = { ...doc };
  const stack: { node: DocNode; depth: number }[] = [{ node: root, depth: 0 }];
  for (let next = stack.pop(); next !== undefined; next = stack.pop()) {
    const { node, depth } = next;
    if (node.content === undefined) continue;
    node.content = childrenOf(node).map((child) => {
      if (depth + 1 < MAX_DOC_DEPTH || childrenOf(child).length === 0) {
        const copy = { ...child };
        stack.push({ node: copy, depth: depth + 1 });
        return copy;
      }
      const text = textBelow(child);
      return text === '' ? { type: 'paragraph' } : { type: 'paragraph', content: [{ type: 'text', text }] };
    });
  }
  return root;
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
