// Plain text out of the small HTML fragments the readers make. The fragments
// are only ever taken apart as text: imported HTML is never handed to the
// browser's parser.

const TAG = /<[^>]*>/g;

/** `&amp;` last, so an escaped entity written as text stays that entity. */
export function decodeEntities(text: string): string {
  return text
    .replace(/&nbsp;/g, ' ')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&#39;/g, "'")
    .replace(/&amp;/g, '&');
}

export function escapeHtml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

export function htmlToPlainText(html: string): string {
  return decodeEntities(html.replace(TAG, '')).trim();
}
