// The Book style panel: every setting of the ebook's look, and the title page
// and heading templates the ebook and the print edition share.

import { useProjectStore } from '../data/store/useProjectStore';
import { BookSection, setLook } from './bookStyleSection';
import { BookPageSections } from './BookPageSections';
import { HeadingSections } from './HeadingSections';
import type { Look } from '../data/design/look';
import { withGroupMember, withSmartPunctuation } from './lookEdits';
import { LOOK_NUMBERS, TEXT_FACES } from '../data/design/lookTables';
import { CheckboxRow, Note, SelectRow, SliderRow } from './styleRows';
import { ThemeChoice } from './ThemeChoice';

const CUSTOM_NOTE = 'Custom — picking a theme replaces every setting below.';

export function BookStylePanel() {
  const look = useProjectStore((s) => s.bookStyle);
  const body = <K extends keyof Look['body']>(key: K) => (value: Look['body'][K]) => { setLook(withGroupMember(look, 'body', key, value)); };
  return (
    <div className="flex h-full min-h-0 flex-col overflow-y-auto bg-surface-1 text-ink-1">
      <h2 className="px-3 pt-3 pb-2 text-sm font-semibold">Book style</h2>
      <BookSection title="Theme">
        <ThemeChoice themeId={look.themeId} customNote={CUSTOM_NOTE} onChoose={(theme) => { setLook(theme.style); }} />
      </BookSection>
      <BookSection title="Typesetting">
        <CheckboxRow label="Smart punctuation" checked={look.smartPunctuation} onChange={(on) => { setLook(withSmartPunctuation(look, on)); }} />
        <Note>Curls quotes and apostrophes and joins ellipses, on the way out only. Your manuscript keeps whatever you typed.</Note>
      </BookSection>
      <BookSection title="Body text">
        <SelectRow label="Font" value={look.body.fontId} options={TEXT_FACES} onChange={body('fontId')} />
        <SliderRow label="Size" value={look.body.sizeEm} range={LOOK_NUMBERS.body.sizeEm} onChange={body('sizeEm')} />
        <Note>A multiple of the reader&apos;s own size, not a fixed one. 1.00× means exactly what they chose.</Note>
        <SliderRow label="Line spacing" value={look.body.lineHeight} range={LOOK_NUMBERS.body.lineHeight} onChange={body('lineHeight')} />
        <SliderRow label="Paragraph indent" value={look.body.indentEm} range={LOOK_NUMBERS.body.indentEm} onChange={body('indentEm')} />
        <CheckboxRow label="Justify text" checked={look.body.justified} onChange={body('justified')} />
      </BookSection>
      <BookPageSections look={look} />
      <HeadingSections look={look} />
    </div>
  );
}
