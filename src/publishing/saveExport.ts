// Hands a finished export to the author: a native save dialog and a file
// write in the desktop shell, a browser download outside it.

import { isDesktopApp } from '../data/folders/desktop';
import { dialog, fs } from '../shell';
import { downloadFile } from './objectUrls';

export type ExportFormat = 'markdown' | 'docx' | 'epub';

export const EXPORT_EXTENSIONS: Readonly<Record<ExportFormat, string>> = { markdown: 'md', docx: 'docx', epub: 'epub' };
export const EXPORT_MIME_TYPES: Readonly<Record<ExportFormat, string>> = {
  markdown: 'text/markdown',
  docx: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
  epub: 'application/epub+zip',
};

/** The title in lower case with every run of other characters than a–z and 0–9 as one hyphen. */
export function exportFileStem(title: string): string {
  const stem = title.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
  return stem === '' ? 'manuscript' : stem;
}

export function exportFileName(title: string, format: ExportFormat): string {
  return `${exportFileStem(title)}.${EXPORT_EXTENSIONS[format]}`;
}

/** The path written, or null for a download or a cancelled dialog. */
export async function saveExport(title: string, format: ExportFormat, data: string | Uint8Array): Promise<string | null> {
  const name = exportFileName(title, format);
  if (!isDesktopApp()) {
    downloadFile(name, data, EXPORT_MIME_TYPES[format]);
    return null;
  }
  const path = await dialog.save({ defaultPath: name, filters: [{ name: format, extensions: [EXPORT_EXTENSIONS[format]] }] });
  if (path === null) return null;
  if (typeof data === 'string') await fs.writeTextFile(path, data);
  else await fs.writeFile(path, data);
  return path;
}
