// Paragraph lists for tests: a plain string is a line of prose, a pair adds
// layout facts.

import { headingStyleName, newImportParagraph, type ImportParagraph } from './importParagraph';

export type Line = string | [string, Partial<ImportParagraph>];

export const H1 = { styleName: 'Heading 1' };
/** A Markdown heading of so many marks. */
export const hashes = (level: number) => ({ styleName: headingStyleName(level), headingLevel: level });
export const NEW_PAGE = { pageBreakBefore: true };
export const LONG = 'The rain had not stopped for three days, and the river was already over the lower fields by noon.';

export function paragraphsOf(lines: Line[]): ImportParagraph[] {
  return lines.map((line) => {
    const [text, fields] = typeof line === 'string' ? [line, {}] : line;
    const html = fields.html ?? (text.startsWith('<li') ? text : `<p>${text}</p>`);
    return newImportParagraph({ text, html, ...fields });
  });
}
