// Which reader a file goes to, and how large a file each accepts.

const MB = 1024 * 1024;
export const DOCX_LIMIT_BYTES = 100 * MB;
export const MARKDOWN_LIMIT_BYTES = 20 * MB;

export type ManuscriptFormat = 'docx' | 'markdown';

export function formatOfPath(path: string): ManuscriptFormat {
  return /\.(?:md|markdown)$/i.test(path) ? 'markdown' : 'docx';
}

export function limitBytes(format: ManuscriptFormat): number {
  return format === 'markdown' ? MARKDOWN_LIMIT_BYTES : DOCX_LIMIT_BYTES;
}

export function tooLargeMessage(format: ManuscriptFormat): string {
  return `The file is larger than ${String(limitBytes(format) / MB)} MB, more than an import can take.`;
}

/** The refusal for a file over its format's limit, or undefined. */
export function sizeRefusal(format: ManuscriptFormat, size: number): string | undefined {
  return size <= limitBytes(format) ? undefined : tooLargeMessage(format);
}
