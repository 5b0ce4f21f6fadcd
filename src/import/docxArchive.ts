// Opening a Word file's archive without trusting its sizes: entries are
// inflated in pieces and given up once they pass a cap, so a small file that
// inflates to gigabytes is refused instead of filling the memory.

import JSZip from 'jszip';

/**
 * Together, the parts the converter reads. A novel's document part is some
 * tens of megabytes at most, and the converter's tree of it takes several
 * times its size, so this leaves room without risking the window's memory.
 */
export const INFLATED_LIMIT_BYTES = 128 * 1024 * 1024;
export const TOO_LARGE_INFLATED = 'The document inflates to more than the import can hold.';

// The parts the converter parses; pictures, fonts and embedded files are never inflated.
const PARSED = /\.(?:xml|rels)$/i;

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

export interface DocxArchive {
  /** "" when the file has no document part. */
  documentXml: string;
  /** The same archive with the document part replaced, for the converter. */
  rewrite(documentXml: string): Promise<Uint8Array>;
}

/**
 * Checks every entry but the pictures against the cap (the converter inflates
 * them all), and reads the document part as text.
 */
export async function openDocxArchive(bytes: Uint8Array, limit = INFLATED_LIMIT_BYTES): Promise<DocxArchive> {
  const zip = await JSZip.loadAsync(bytes);
  const budget = { left: limit };
  let documentXml = '';
  for (const file of Object.values(zip.files)) {
    if (file.dir || !PARSED.test(file.name)) continue;
    const inflated = await inflate(file, budget);
    if (file.name === 'word/document.xml') documentXml = new TextDecoder('utf-8').decode(inflated);
  }
  return {
    documentXml,
    async rewrite(xml) {
      zip.file('word/document.xml', xml);
      // Entries left alone keep their compressed bytes; only the document part is deflated again.
      return zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
    },
  };
}
