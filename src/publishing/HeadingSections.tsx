// The Book style panel's sections for the title page and the heading
// templates (both kept in the book content the print edition shares), and
// its closing note.

import type { ReactNode } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import type { BookContent } from '../data/design/bookContent';
import { BookSection, setLook } from './bookStyleSection';
import type { HeadingCase, Look } from '../data/design/look';
import { withGroupMember } from './lookEdits';
import { ALL_FACES, CASES, LOOK_NUMBERS } from '../data/design/lookTables';
import { CheckboxRow, Note, SelectRow, SliderRow, TextRow } from './styleRows';

const setContent = (partial: Partial<BookContent>) => { useProjectStore.getState().setBookContent(partial); };

const Token = ({ children }: { children: ReactNode }) => <span className="font-mono text-accent">{children}</span>;

export function HeadingSections({ look }: { look: Look }) {
  const content = useProjectStore((s) => s.bookContent);
  const title = <K extends keyof Look['titlePage']>(key: K) => (value: Look['titlePage'][K]) => { setLook(withGroupMember(look, 'titlePage', key, value)); };
  return (
    <>
      <BookSection title="Title page">
        <CheckboxRow label="Include a title page" checked={content.titlePage} onChange={(titlePage) => { setContent({ titlePage }); }} />
        {content.titlePage && (
          <>
            <SelectRow label="Font" value={look.titlePage.fontId} options={ALL_FACES} onChange={title('fontId')} />
            <SliderRow label="Title size" value={look.titlePage.titleSizeEm} range={LOOK_NUMBERS.titlePage.titleSizeEm} onChange={title('titleSizeEm')} />
            <SelectRow label="Case" value={look.titlePage.case} options={CASES} onChange={(v) => { title('case')(v as HeadingCase); }} />
            <SliderRow label="Space above" value={look.titlePage.spaceAbovePct} range={LOOK_NUMBERS.titlePage.spaceAbovePct} onChange={title('spaceAbovePct')} />
          </>
        )}
      </BookSection>
      <BookSection title="Headings">
        <TextRow label="Chapter heading" value={content.chapterHeading} onChange={(chapterHeading) => { setContent({ chapterHeading }); }} />
        <TextRow label="Subheading" value={content.chapterSubheading} onChange={(chapterSubheading) => { setContent({ chapterSubheading }); }} />
        <TextRow label="Part heading" value={content.partHeading} onChange={(partHeading) => { setContent({ partHeading }); }} />
        <Note>
          Tokens: <Token>{'{n}'}</Token> number, <Token>{'{words}'}</Token> number in words, <Token>{'{roman}'}</Token> roman numeral,{' '}
          <Token>{'{title}'}</Token> title, <Token>{'{part}'}</Token> part name. Clear the subheading to show the number alone.
        </Note>
        <Note>
          “Chapter <Token>{'{words}'}</Token>” sets <Token>Chapter Nine</Token>, and “<Token>{'{roman}'}</Token>” alone sets <Token>IX</Token>.
          Words are capitalized and hyphenated the way a book sets them: Forty-One, not forty one.
        </Note>
      </BookSection>
      <BookSection title="About the preview">
        <Note>
          Ebooks have no fixed pages, so there are no page numbers or running heads — a reader reflows the text to its own screen. Print
          layout comes with the PDF track.
        </Note>
      </BookSection>
    </>
  );
}
