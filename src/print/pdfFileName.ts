// The name the save dialog proposes for the PDF: the book's title made safe
// as a file name (no separators, control characters or leading dots), or
// "book" when nothing is left of it.

// Path separators, characters other systems refuse in names, and controls.
const UNSAFE = /[\\/:*?"<>|\u0000-\u001f\u007f]+/g;

export function pdfFileName(title: string): string {
  const safe = title.replace(UNSAFE, ' ').replace(/\s+/g, ' ').replace(/^[.\s]+/, '').trim();
  return `${safe === '' ? 'book' : safe}.pdf`;
}
