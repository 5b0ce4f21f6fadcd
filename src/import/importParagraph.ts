// One paragraph of a manuscript being imported, with the layout facts the
// structure detection weighs.

export interface ImportParagraph {
  text: string;
  /**
   * Inline HTML: text with `strong`/`b`, `em`/`i`, `s`/`strike`/`del` and
   * `br`; a list item is the whole `li` element, with `data-ordered="1"`
   * when the list is numbered.
   */
  html: string;
  styleName: string | undefined;
  /** As the converter reports it; `center` is the value that counts. */
  alignment: string | undefined;
  /** Every run of the paragraph is bold; a run holding only breaks does not count. */
  bold: boolean;
  pageBreakBefore: boolean;
  /**
   * The heading's own level where the file says it apart from the style
   * name: a Markdown heading's number of marks, so that "###" is one level
   * below "##" although both take the style "Heading 2".
   */
  headingLevel?: number;
}

export interface ReadManuscript {
  paragraphs: ImportParagraph[];
  /** One sentence each, about what did not come through. */
  warnings: string[];
  /** Footnotes and endnotes, as html blocks in the order they are numbered. */
  notes: string[];
}

export function newImportParagraph(fields: Pick<ImportParagraph, 'text' | 'html'> & Partial<ImportParagraph>): ImportParagraph {
  return { styleName: undefined, alignment: undefined, bold: false, pageBreakBefore: false, ...fields };
}

/** Levels 2 and 3 both stand for chapters; deeper levels keep their number. */
export function headingStyleName(level: number): string {
  if (level <= 1) return 'Heading 1';
  if (level <= 3) return 'Heading 2';
  return `Heading ${String(level)}`;
}

/** The paragraph's level in the outline: its own, else a "Heading N" style's number; none for a body paragraph. */
export function headingLevelOf(paragraph: ImportParagraph | undefined): number | undefined {
  if (paragraph?.headingLevel !== undefined) return paragraph.headingLevel;
  const styled = /^heading\s*([1-9])$/i.exec(paragraph?.styleName?.trim() ?? '');
  return styled ? Number(styled[1]) : undefined;
}
