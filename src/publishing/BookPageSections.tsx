// The Book style panel's sections for chapter openers, drop caps, scene
// breaks and part pages.

import { GLYPH_ORNAMENTS } from '../data/design/bookFonts';
import { BookSection, setLook } from './bookStyleSection';
import type { DropCap, HeadingCase, Look } from '../data/design/look';
import { withGroupMember, type LookGroup } from './lookEdits';
import { ALIGNMENTS, ALL_FACES, CASES, DROP_CAP_DEPTHS, DROP_CAP_STYLES, LOOK_NUMBERS, ORNAMENT_POSITIONS, type Choice } from '../data/design/lookTables';
import { Note, SelectRow, SliderRow } from './styleRows';

const ORNAMENTS: readonly Choice[] = GLYPH_ORNAMENTS.map((ornament) => ({ value: ornament.id, label: ornament.label }));
const DROP_CAP_NOTES: Readonly<Record<string, string>> = {
  sunken: 'The initial drops into the paragraph and the text wraps around it.',
  raised: 'The initial sits on the first line and rises above it; text does not wrap.',
};

export function BookPageSections({ look }: { look: Look }) {
  const edit = <G extends LookGroup>(group: G) => <K extends keyof Look[G]>(key: K) => (value: Look[G][K]) => { setLook(withGroupMember(look, group, key, value)); };
  const chapter = edit('chapter');
  const part = edit('part');
  const { dropCap } = look.chapter;
  return (
    <>
      <BookSection title="Chapter openers">
        <SelectRow label="Font" value={look.chapter.fontId} options={ALL_FACES} onChange={chapter('fontId')} />
        <SliderRow label="Size" value={look.chapter.sizeEm} range={LOOK_NUMBERS.chapter.sizeEm} onChange={chapter('sizeEm')} />
        <SelectRow label="Case" value={look.chapter.case} options={CASES} onChange={(v) => { chapter('case')(v as HeadingCase); }} />
        <SelectRow label="Alignment" value={look.chapter.align} options={ALIGNMENTS} onChange={(v) => { chapter('align')(v as 'left' | 'center'); }} />
        <SliderRow label="Space above" value={look.chapter.spaceAbovePct} range={LOOK_NUMBERS.chapter.spaceAbovePct} onChange={chapter('spaceAbovePct')} />
        <SelectRow label="Ornament" value={look.chapter.ornament} options={ORNAMENTS} onChange={chapter('ornament')} />
        {look.chapter.ornament !== 'none' && (
          <SelectRow
            label="Ornament position"
            value={look.chapter.ornamentPosition}
            options={ORNAMENT_POSITIONS}
            onChange={(v) => { chapter('ornamentPosition')(v as 'above' | 'below'); }}
          />
        )}
      </BookSection>
      <BookSection title="Drop cap">
        <SelectRow label="Style" value={dropCap} options={DROP_CAP_STYLES} onChange={(v) => { chapter('dropCap')(v as DropCap); }} />
        {dropCap !== 'none' && (
          <>
            <SelectRow label="Depth" value={look.chapter.dropCapLines} options={DROP_CAP_DEPTHS} onChange={chapter('dropCapLines')} />
            <SelectRow label="Font" value={look.chapter.dropCapFontId} options={ALL_FACES} onChange={chapter('dropCapFontId')} />
            {DROP_CAP_NOTES[dropCap] !== undefined && <Note>{DROP_CAP_NOTES[dropCap]}</Note>}
          </>
        )}
      </BookSection>
      <BookSection title="Scene breaks">
        <SelectRow label="Ornament" value={look.sceneBreak.ornament} options={ORNAMENTS} onChange={edit('sceneBreak')('ornament')} />
        <Note>None leaves an unmarked blank line.</Note>
      </BookSection>
      <BookSection title="Part pages">
        <SelectRow label="Font" value={look.part.fontId} options={ALL_FACES} onChange={part('fontId')} />
        <SliderRow label="Size" value={look.part.sizeEm} range={LOOK_NUMBERS.part.sizeEm} onChange={part('sizeEm')} />
        <SelectRow label="Case" value={look.part.case} options={CASES} onChange={(v) => { part('case')(v as HeadingCase); }} />
        <SliderRow label="Space above" value={look.part.spaceAbovePct} range={LOOK_NUMBERS.part.spaceAbovePct} onChange={part('spaceAbovePct')} />
        <SelectRow label="Ornament" value={look.part.ornament} options={ORNAMENTS} onChange={part('ornament')} />
      </BookSection>
    </>
  );
}
