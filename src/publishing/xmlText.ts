// Text that every XML writer and the typesetting engine accept.
//
// Word processors paste C0 controls, and stray U+FFFE/U+FFFF or half a
// surrogate pair can come from hand-edited files. None is allowed in XML 1.0,
// so one of them makes a whole EPUB or Word file unreadable, and the engine
// refuses the whole document over U+FFFE. They carry nothing a reader sees.

const NOT_XML_CHAR = /[^\t\n\r\u0020-\uD7FF\uE000-\uFFFD\u{10000}-\u{10FFFF}]/gu;

export function stripInvalidXmlChars(text: string): string {
  return text.replace(NOT_XML_CHAR, '');
}

/** Escaped for XML text and for attribute values in double quotes. */
export function escapeXml(text: string): string {
  return stripInvalidXmlChars(text)
    .replaceAll('&', '&amp;')
    .replaceAll('<', '&lt;')
    .replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;');
}
