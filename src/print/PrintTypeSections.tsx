// The Print set-up panel's sections for running heads, faces, chapter
// titles and the drop cap.

import type { DropCap, HeadingCase, Look } from '../data/design/look';
import type { LookGroup } from '../publishing/lookEdits';
import { LOOK_NUMBERS } from '../data/design/lookTables';
import { Note } from '../publishing/styleRows';
import type { PrintStyle } from '../data/design/printStyle';
import { PrintCheckboxRow, PrintSelectRow, PrintSliderRow } from './printPanelRows';
import {
  ALIGN_OPTIONS,
  BODY_FACE_OPTIONS,
  CASE_OPTIONS,
  DROP_CAP_DEPTH_OPTIONS,
  DROP_CAP_OPTIONS,
  FACE_OPTIONS,
  FOLIO_OPTIONS,
  RUNNING_HEAD_OPTIONS,
} from './printOptions';
import { dropFolioNote, withPrintLook } from './printSetupEdits';
import type { Folio, RunningHead } from '../data/design/printTables';
import { PrintSection, setPrintStyle } from './usePrintSetup';

export function PrintTypeSections({ style }: { style: PrintStyle }) {
  const set = <K extends keyof PrintStyle>(key: K) => (value: PrintStyle[K]) => { setPrintStyle({ ...style, [key]: value }); };
  const look = <G extends LookGroup>(group: G) => <K extends keyof Look[G]>(key: K) => (value: Look[G][K]) => {
    setPrintStyle(withPrintLook(style, group, key, value));
  };
  const chapter = look('chapter');
  const { dropCap } = style.look.chapter;
  return (
    <>
      <PrintSection title="Running heads and folios">
        <PrintSelectRow label="Running head" value={style.runningHead} options={RUNNING_HEAD_OPTIONS} onChange={(v) => { set('runningHead')(v as RunningHead); }} />
        <PrintSelectRow label="Page number" value={style.folio} options={FOLIO_OPTIONS} onChange={(v) => { set('folio')(v as Folio); }} />
        <PrintCheckboxRow label="Number chapter opening pages" value={style.dropFolio} onChange={set('dropFolio')} />
        <Note>{dropFolioNote(style)}</Note>
        <Note>
          The verso carries the running head first, the recto second. Neither appears on a chapter opener, where the title is the head, nor on a
          blank page inserted to start a chapter. The title page and any front matter before the first section are never numbered.
        </Note>
      </PrintSection>
      <PrintSection title="Faces">
        <PrintSelectRow label="Body" value={style.look.body.fontId} options={BODY_FACE_OPTIONS} onChange={look('body')('fontId')} />
        <PrintSelectRow label="Chapter titles" value={style.look.chapter.fontId} options={FACE_OPTIONS} onChange={chapter('fontId')} />
        <PrintSelectRow label="Title page" value={style.look.titlePage.fontId} options={FACE_OPTIONS} onChange={look('titlePage')('fontId')} />
        <Note>
          A point measures the em box, not the letters. Libre Baskerville and Literata have large x-heights and set much bigger than EB
          Garamond at the same size — expect to drop the body size by a point or more when choosing one.
        </Note>
      </PrintSection>
      <PrintSection title="Chapter titles">
        <PrintSelectRow label="Case" value={style.look.chapter.case} options={CASE_OPTIONS} onChange={(v) => { chapter('case')(v as HeadingCase); }} />
        <PrintSelectRow label="Alignment" value={style.look.chapter.align} options={ALIGN_OPTIONS} onChange={(v) => { chapter('align')(v as 'left' | 'center'); }} />
        <PrintSliderRow label="Opener spacing" value={style.look.chapter.openerGapEm} range={LOOK_NUMBERS.chapter.openerGapEm} onChange={chapter('openerGapEm')} />
      </PrintSection>
      <PrintSection title="Drop cap">
        <PrintSelectRow label="Style" value={dropCap} options={DROP_CAP_OPTIONS} onChange={(v) => { chapter('dropCap')(v as DropCap); }} />
        {dropCap !== 'none' && (
          <>
            <PrintSelectRow label="Depth" value={style.look.chapter.dropCapLines} options={DROP_CAP_DEPTH_OPTIONS} onChange={chapter('dropCapLines')} />
            <PrintSelectRow label="Face" value={style.look.chapter.dropCapFontId} options={FACE_OPTIONS} onChange={chapter('dropCapFontId')} />
            <Note>A chapter opening on a dash or a bracket loses its initial rather than enlarging the punctuation. An opening quotation mark is pulled into it.</Note>
          </>
        )}
      </PrintSection>
    </>
  );
}
