// The whole way from a file's bytes to the shape of a project: the size
// limit, the reader, the structure detection and the builder.

import type { ImportedManuscript } from '../data/operations/storeImportedManuscript';
import { buildImportedManuscript } from './buildImportedManuscript';
import { detectStructure } from './detectStructure';
import type { ReadManuscript } from './importParagraph';
import { sizeRefusal, type ManuscriptFormat } from './manuscriptFormat';
import { readDocxManuscript } from './readDocxManuscript';
import { readMarkdownManuscript } from './readMarkdownManuscript';

export async function readManuscript(format: ManuscriptFormat, bytes: Uint8Array): Promise<ReadManuscript> {
  const refusal = sizeRefusal(format, bytes.length);
  if (refusal !== undefined) throw new Error(refusal);
  return format === 'markdown' ? readMarkdownManuscript(bytes) : readDocxManuscript(bytes);
}

export interface ManuscriptImport {
  imported: ImportedManuscript;
  warnings: string[];
}

export async function importManuscriptBytes(format: ManuscriptFormat, bytes: Uint8Array): Promise<ManuscriptImport> {
  const read = await readManuscript(format, bytes);
  return { imported: buildImportedManuscript(detectStructure(read.paragraphs), read.paragraphs, read.notes), warnings: read.warnings };
}
