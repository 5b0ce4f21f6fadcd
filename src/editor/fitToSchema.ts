// Stored documents made to fit the editor's schema before they reach it.
//
// A document may come from a hand-edited file, another tool or a later
// version of this program, and hold node or mark types this editor does not
// know. Given one, the editing component gives up on the whole document and
// shows it empty, and the first edit would then save the empty document over
// the text. So every node is read as something the editor holds: an unknown
// node as its text (paragraphs where blocks go, in line inside a paragraph)
// and its children (a list or block container gives up its contents), a mark
// the editor does not know is dropped and its text kept, and attributes it
// does not know are ignored. No word of the stored text is lost.

import { Mark, type NodeType, type Schema } from '@tiptap/pm/model';

import { childrenOf, plainTextDoc, type DocMark, type DocNode } from '../data/content/parseDoc';

export interface FittedDoc {
  doc: DocNode;
  /** Whether a node or mark had to be read as something else, or dropped, to fit. */
  changed: boolean;
}

function ownEntry<T>(table: Readonly<Record<string, T>>, name: unknown): T | undefined {
  return typeof name === 'string' && Object.hasOwn(table, name) ? table[name] : undefined;
}

/** The attributes the type has, from the stored ones; the rest are left behind. */
function knownAttrs(attrs: unknown, known: Readonly<Record<string, unknown>>): Record<string, unknown> | undefined {
  if (typeof attrs !== 'object' || attrs === null) return undefined;
  const kept = Object.entries(attrs).filter(([name]) => Object.hasOwn(known, name));
  return kept.length > 0 ? Object.fromEntries(kept) : undefined;
}

function withAttrs(node: DocNode, type: NodeType): DocNode {
  const attrs = knownAttrs(node.attrs, type.spec.attrs ?? {});
  return attrs ? { type: type.name, attrs } : { type: type.name };
}

/** Text split over paragraphs at its line feeds. */
function textParagraphs(text: string): DocNode[] {
  return childrenOf(plainTextDoc(text)).filter((p) => p.content !== undefined);
}

/** The text of a node and everything under it, one line per text block. */
function textLines(node: DocNode, schema: Schema): string {
  if (typeof node.text === 'string') return node.text;
  const children = childrenOf(node);
  const own = children.map((child) => textLines(child, schema)).join('');
  return ownEntry(schema.nodes, node.type)?.isTextblock === true ? `${own}\n` : own;
}

class Fitter {
  changed = false;
  private readonly schema: Schema;

  constructor(schema: Schema) {
    this.schema = schema;
  }

  fit(doc: DocNode): DocNode {
    const blocks = this.blocks(childrenOf(doc)).flatMap((block) => this.placed(block));
    return { type: 'doc', content: blocks.length > 0 ? blocks : [{ type: 'paragraph' }] };
  }

  /** Whether the block stands as the document's child just as it is. */
  private fitsInDoc(block: DocNode): boolean {
    try {
      this.schema.nodeFromJSON({ type: 'doc', content: [block] }).check();
      return true;
    } catch {
      return false;
    }
  }

  /**
   * A top-level block as the document can hold it: itself when it fits,
   * else a paragraph for each of its text blocks, formatting kept where a
   * paragraph allows it, else their bare text.
   */
  private placed(block: DocNode): DocNode[] {
    if (this.fitsInDoc(block)) return [block];
    this.changed = true;
    const type = ownEntry(this.schema.nodes, block.type);
    if (type?.isTextblock !== true) return childrenOf(block).flatMap((child) => this.placed(child));
    const paragraph: DocNode = { type: 'paragraph', content: childrenOf(block) };
    if (this.fitsInDoc(paragraph)) return [paragraph];
    return textParagraphs(textLines(block, this.schema));
  }

  /** Nodes where blocks go; a run of inline nodes among them becomes a paragraph. */
  private blocks(nodes: readonly DocNode[]): DocNode[] {
    const out: DocNode[] = [];
    let run: DocNode[] = [];
    const endRun = () => {
      if (run.length === 0) return;
      const paragraph = this.schema.nodes.paragraph;
      if (paragraph) out.push(this.textblock({ type: 'paragraph', content: run }, paragraph));
      run = [];
    };
    for (const node of nodes) {
      const type = ownEntry(this.schema.nodes, node.type);
      if (node.type === 'text' || type?.isInline === true) {
        run.push(node);
        continue;
      }
      endRun();
      if (type?.isTextblock === true) {
        out.push(this.textblock(node, type));
      } else if (type?.isBlock === true && type.isLeaf) {
        out.push(withAttrs(node, type));
      } else if (type?.isBlock === true && type !== this.schema.topNodeType) {
        const content = this.blocks(childrenOf(node));
        // A container left with nothing in it held no text either.
        if (content.length > 0) out.push({ ...withAttrs(node, type), content });
      } else {
        this.changed = true;
        if (typeof node.text === 'string') out.push(...textParagraphs(node.text));
        out.push(...this.blocks(childrenOf(node)));
      }
    }
    endRun();
    return out;
  }

  private textblock(node: DocNode, type: NodeType): DocNode {
    const content = new InlineRun();
    this.inline(childrenOf(node), type, content);
    const block = withAttrs(node, type);
    return content.nodes.length > 0 ? { ...block, content: content.nodes } : block;
  }

  /** Nodes where inline content goes: what is not inline gives its text in line. */
  private inline(nodes: readonly DocNode[], parent: NodeType, out: InlineRun): void {
    for (const node of nodes) {
      if (node.type === 'text') {
        if (typeof node.text === 'string') out.text(node.text, this.marks(node.marks, parent));
        continue;
      }
      const type = ownEntry(this.schema.nodes, node.type);
      if (type?.isInline === true && parent.contentMatch.matchType(type)) {
        out.leaf(withAttrs(node, type));
        continue;
      }
      this.changed = true;
      if (type?.isBlock === true) out.separate();
      if (typeof node.text === 'string') out.text(node.text, this.marks(node.marks, parent));
      this.inline(childrenOf(node), parent, out);
      if (type?.isBlock === true) out.separate();
    }
  }

  /** The marks the editor knows and the parent allows, in the order the editor keeps them. */
  private marks(stored: unknown, parent: NodeType): DocMark[] | undefined {
    if (!Array.isArray(stored)) return undefined;
    const marks: Mark[] = [];
    for (const mark of stored as unknown[]) {
      const type = typeof mark === 'object' && mark !== null ? ownEntry(this.schema.marks, (mark as DocMark).type) : undefined;
      if (!type || !parent.allowsMarkType(type)) {
        this.changed = true;
        continue;
      }
      try {
        marks.push(type.create(knownAttrs((mark as DocMark).attrs, type.spec.attrs ?? {})));
      } catch {
        this.changed = true;
      }
    }
    // Added one by one, so a repeated mark counts once and the order is the editor's.
    const set = marks.reduce<readonly Mark[]>((kept, mark) => mark.addToSet(kept), Mark.none);
    return set.length > 0 ? set.map((mark) => mark.toJSON() as DocMark) : undefined;
  }
}

/**
 * Inline nodes as they are gathered. Text from blocks read in line is kept
 * apart from its neighbours by a space, so no two words run together.
 */
class InlineRun {
  readonly nodes: DocNode[] = [];
  private spaceDue = false;

  separate(): void {
    this.spaceDue = this.nodes.length > 0;
  }

  text(text: string, marks: DocMark[] | undefined): void {
    if (text === '') return;
    const last = this.nodes.at(-1);
    const spaced = this.spaceDue && !/^\s/.test(text) && !(typeof last?.text === 'string' && /\s$/.test(last.text));
    this.spaceDue = false;
    if (spaced) this.nodes.push({ type: 'text', text: ' ' });
    this.nodes.push(marks ? { type: 'text', text, marks } : { type: 'text', text });
  }

  leaf(node: DocNode): void {
    this.spaceDue = false;
    this.nodes.push(node);
  }
}

/**
 * The document as the editor can hold it. One the editor takes as it is
 * comes back unchanged (its unknown attributes, which the editor ignores,
 * included).
 */
export function fitDocToSchema(doc: DocNode, schema: Schema): FittedDoc {
  try {
    schema.nodeFromJSON(doc).check();
    return { doc, changed: false };
  } catch {
    // Read node by node below.
  }
  const fitter = new Fitter(schema);
  const fitted = fitter.fit(doc);
  return { doc: fitted, changed: fitter.changed };
}
