// Which link addresses an export may carry. A `javascript:` or `file:`
// address in a scene would run or open something in the reader's program,
// so anything but web and mail addresses is kept as plain text.

const SAFE_PROTOCOLS = new Set(['http:', 'https:', 'mailto:']);

export function isSafeHref(href: string): boolean {
  try {
    return SAFE_PROTOCOLS.has(new URL(href).protocol);
  } catch {
    return false;
  }
}
