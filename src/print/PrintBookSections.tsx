// The Print set-up panel's sections for the contents page and chapter
// openers, and its closing note.

import { Note } from '../publishing/styleRows';
import type { PrintStyle } from '../data/design/printStyle';
import { PrintCheckboxRow, PrintSelectRow, PrintSliderRow } from './printPanelRows';
import { CONTENTS_ENTRY_OPTIONS } from './printOptions';
import { PRINT_NUMBERS, type ContentsEntry } from '../data/design/printTables';
import { PrintSection, setPrintStyle } from './usePrintSetup';

export function PrintBookSections({ style }: { style: PrintStyle }) {
  const set = <K extends keyof PrintStyle>(key: K) => (value: PrintStyle[K]) => { setPrintStyle({ ...style, [key]: value }); };
  return (
    <>
      <PrintSection title="Contents">
        <PrintCheckboxRow label="Print a contents page" value={style.contents} onChange={set('contents')} />
        <Note>
          {style.contents
            ? 'Parts and chapters, with the page each begins on. It sits last in the front matter, carries no page number of its own, and lists back matter but not front — a reader has already passed that.'
            : 'Off, which is usual for a novel. A contents page is a habit of non-fiction, and few readers look up chapter nine of a story.'}
        </Note>
        {style.contents && (
          <>
            <PrintSelectRow label="Each entry shows" value={style.contentsEntry} options={CONTENTS_ENTRY_OPTIONS} onChange={(v) => { set('contentsEntry')(v as ContentsEntry); }} />
            <Note>A chapter whose title is its own heading lists that title, whichever of these is chosen — so nothing is ever listed as an empty line.</Note>
          </>
        )}
      </PrintSection>
      <PrintSection title="Chapter openers">
        <PrintCheckboxRow label="Start chapters on a right hand page" value={style.chaptersRecto} onChange={set('chaptersRecto')} />
        <Note>
          {style.chaptersRecto
            ? 'On, which is what a printed novel does. A blank left hand page is inserted where one is needed, and carries no number.'
            : 'Off, so a chapter simply begins on the next page. This makes a shorter book.'}
        </Note>
        <PrintSliderRow label="Title sits down the page" value={style.chapterSink} range={PRINT_NUMBERS.chapterSink} onChange={set('chapterSink')} />
      </PrintSection>
    </>
  );
}

export function AboutPrintSettings() {
  return (
    <PrintSection title="About these settings">
      <Note>
        Everything here belongs to the printed edition alone. Changing a face or an ornament does not touch the ebook, and picking a theme in
        the formatter does not retypeset the paperback.
      </Note>
      <Note>
        What is <em>in</em> the book is still shared: chapters, front matter and headings come from the list on the left, so the two editions
        cannot fall out of step about their contents.
      </Note>
    </PrintSection>
  );
}
