// Opening a Word file's archive without trusting its sizes. The converter
// finds its parts through the package's relationships, whatever they are
// called, so the same relationships are followed here: the main document
// (named by the package), its styles, numbering, notes and comments (named
// by the main document), the relationships of each, the content types and
// an embedded style map. Each of those is inflated in pieces and given up
// once all of them together pass a cap, so a small file that inflates to
// gigabytes is refused before the converter sees it.
//
// The converter then gets a copy of the archive holding only those checked
// parts; every other entry is there under its own name but empty. Pictures
// are never read (the reader only notes that one was seen), and should the
// converter reach a part this file does not follow, it finds nothing in it
// rather than an unchecked stream.

import JSZip from 'jszip';

/**
 * Together, the parts the converter reads. A novel's document part is some
 * tens of megabytes at most, and the converter's tree of it takes several
 * times its size, so this leaves room without risking the window's memory.
 */
export const INFLATED_LIMIT_BYTES = 128 * 1024 * 1024;
export const TOO_LARGE_INFLATED = 'The document inflates to more than the import can hold.';

const RELATIONSHIP_TYPE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/';
const MAIN_DOCUMENT = `${RELATIONSHIP_TYPE}officeDocument`;
// Parts of the main document the converter reads, and which of them bring relationships of their own.
const DOCUMENT_PARTS = ['comments', 'endnotes', 'footnotes', 'numbering', 'styles'] as const;
const PARTS_WITH_RELATIONSHIPS = new Set<string>(['comments', 'endnotes', 'footnotes']);
const FIXED_PARTS = ['[Content_Types].xml', 'mammoth/style-map'];

// JSZip's stream of inflated pieces, which its type declarations leave out.
interface StreamHelper {
  on(event: 'data', listener: (chunk: Uint8Array) => void): StreamHelper;
  on(event: 'error', listener: (error: Error) => void): StreamHelper;
  on(event: 'end', listener: () => void): StreamHelper;
  pause(): StreamHelper;
  resume(): StreamHelper;
}

function piecesOf(file: JSZip.JSZipObject): StreamHelper {
  return (file as unknown as { internalStream(type: 'uint8array'): StreamHelper }).internalStream('uint8array');
}

async function inflate(file: JSZip.JSZipObject, budget: { left: number }): Promise<Uint8Array> {
  const chunks: Uint8Array[] = [];
  await new Promise<void>((resolve, reject) => {
    const stream = piecesOf(file);
    stream
      .on('data', (chunk: Uint8Array) => {
        budget.left -= chunk.length;
        if (budget.left < 0) {
          stream.pause();
          reject(new Error(TOO_LARGE_INFLATED));
          return;
        }
        chunks.push(chunk);
      })
      .on('error', reject)
      .on('end', () => { resolve(); })
      .resume();
  });
  const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
  return bytes;
}

interface Relationship {
  type: string;
  target: string;
}

// A tag's text stops at the next "<" and a name starts only after a
// character that cannot be part of one, so no match is tried again from
// inside a long run: both stay linear in the part's length.
const RELATIONSHIP_TAG = /<(?:[\w.-]+:)?Relationship\b([^<>]*)>/g;
const ATTRIBUTE = /(?<![\w:.-])([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;

function relationshipsOf(xml: string | undefined): Relationship[] {
  if (xml === undefined) return [];
  return [...xml.matchAll(RELATIONSHIP_TAG)].map((tag) => {
    const attributes = new Map([...(tag[1] ?? '').matchAll(ATTRIBUTE)].map((a) => [a[1] ?? '', a[2] ?? a[3] ?? '']));
    return { type: attributes.get('Type') ?? '', target: attributes.get('Target') ?? '' };
  });
}

function folderOf(path: string): string {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? '' : path.slice(0, slash);
}

/** A target relative to `base`, as the converter joins them; a leading "/" starts from the top. */
function joinTarget(base: string, target: string): string {
  const joined = target.startsWith('/') || base === '' ? target : `${base}/${target}`;
  return joined.replace(/^\//, '');
}

function relationshipsPathOf(part: string): string {
  const folder = folderOf(part);
  const name = part.slice(folder === '' ? 0 : folder.length + 1);
  return `${folder === '' ? '' : `${folder}/`}_rels/${name}.rels`;
}

export interface DocxArchive {
  /** The main document part as text; "" when the file has none. */
  documentXml: string;
  /** The style definitions part as text; "" when the file has none. */
  stylesXml: string;
  /** The bytes the checked parts take together, never more than the cap. */
  inflatedBytes: number;
  /**
   * The archive the converter reads: the checked parts, the main document
   * replaced by `documentXml` when one is given, every other entry empty.
   */
  forConverter(documentXml?: string): Promise<Uint8Array>;
}

/** Reads and checks against the cap every part the converter will read. */
export async function openDocxArchive(bytes: Uint8Array, limit = INFLATED_LIMIT_BYTES): Promise<DocxArchive> {
  const zip = await JSZip.loadAsync(bytes);
  const budget = { left: limit };
  const checked = new Map<string, Uint8Array>();
  const entry = (path: string) => {
    const file = zip.file(path);
    return file && !file.dir ? file : undefined;
  };
  const read = async (path: string): Promise<string | undefined> => {
    const file = entry(path);
    if (!file) return undefined;
    let inflated = checked.get(path);
    if (!inflated) {
      inflated = await inflate(file, budget);
      checked.set(path, inflated);
    }
    return new TextDecoder('utf-8').decode(inflated);
  };
  // The first target of the type that exists, else the usual name.
  const partPath = (relationships: Relationship[], type: string, base: string, fallback: string): string => {
    const targets = relationships.filter((r) => r.type === type).map((r) => joinTarget(base, r.target));
    return targets.find((t) => entry(t) !== undefined) ?? fallback;
  };

  for (const path of FIXED_PARTS) await read(path);
  const main = partPath(relationshipsOf(await read('_rels/.rels')), MAIN_DOCUMENT, '', 'word/document.xml');
  const documentXml = (await read(main)) ?? '';
  const documentRelationships = relationshipsOf(await read(relationshipsPathOf(main)));
  let stylesXml = '';
  for (const name of DOCUMENT_PARTS) {
    const path = partPath(documentRelationships, `${RELATIONSHIP_TYPE}${name}`, folderOf(main), `word/${name}.xml`);
    const text = await read(path);
    if (name === 'styles') stylesXml = text ?? '';
    if (PARTS_WITH_RELATIONSHIPS.has(name)) await read(relationshipsPathOf(path));
  }

  return {
    documentXml,
    stylesXml,
    inflatedBytes: limit - budget.left,
    forConverter(xml) {
      const copy = new JSZip();
      for (const file of Object.values(zip.files)) {
        if (file.dir) continue;
        copy.file(file.name, file.name === main && xml !== undefined ? xml : (checked.get(file.name) ?? new Uint8Array(0)));
      }
      // Stored, not deflated: the copy lives only until the converter has read it.
      return copy.generateAsync({ type: 'uint8array', compression: 'STORE' });
    },
  };
}
