// Which reader a file goes to, the limits every import keeps, and the whole
// way from a file's bytes to the shape of a project.

import type { ImportedManuscript } from '../data/storeImportedManuscript';
import { buildImportedManuscript } from './buildImportedManuscript';
import { detectStructure } from './detectStructure';
import type { ReadManuscript } from './importParagraph';
import { readDocxManuscript } from './readDocxManuscript';
import { readMarkdownManuscript } from './readMarkdownManuscript';

const MB = 1024 * 1024;
export const DOCX_LIMIT_BYTES = 100 * MB;
export const MARKDOWN_LIMIT_BYTES = 20 * MB;

export type ManuscriptFormat = 'docx' | 'markdown';

export function formatOfPath(path: string): ManuscriptFormat {
  return /\.(?:md|markdown)$/i.test(path) ? 'markdown' : 'docx';
}

/** The refusal for a file over its format's limit, or undefined. */
export function sizeRefusal(format: ManuscriptFormat, size: number): string | undefined {
  const limit = format === 'markdown' ? MARKDOWN_LIMIT_BYTES : DOCX_LIMIT_BYTES;
  if (size <= limit) return undefined;
  return `The file is larger than ${String(limit / MB)} MB, more than an import can take.`;
}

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
