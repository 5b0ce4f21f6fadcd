// Which addresses a link in the text may hold: web pages, mail and
// addresses relative to the book. Anything else (javascript:, file:, data:)
// could run or open something when the book is read.

const ALLOWED_SCHEMES = new Set(['http', 'https', 'mailto']);
const SCHEME = /^([a-z][a-z0-9+.-]*):/i;

export const LINK_REFUSED_NOTICE = 'Links can only go to web pages (http, https), mail addresses or places in the book.';

export function isAllowedLinkAddress(address: string): boolean {
  // Browsers ignore control characters and white space inside a scheme ("java\tscript:").
  const compact = address.replace(/[\u0000-\u0020\u007f]/g, '');
  if (compact === '') return false;
  const scheme = SCHEME.exec(compact)?.[1];
  return scheme === undefined || ALLOWED_SCHEMES.has(scheme.toLowerCase());
}
