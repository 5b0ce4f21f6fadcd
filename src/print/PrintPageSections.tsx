// The Print set-up panel's sections for the theme, the paper, the margins
// and the type.

import { Note } from '../publishing/styleRows';
import { ThemeChoice } from '../publishing/ThemeChoice';
import { marginWarnings } from './pageModel';
import type { Margins, PrintStyle } from '../data/design/printStyle';
import { PrintCheckboxRow, PrintSelectRow, PrintSliderRow } from './printPanelRows';
import { TRIM_OPTIONS } from './printOptions';
import { PRINT_NUMBERS } from '../data/design/printTables';
import { autoGutterNote, gutterNote, paperNote, raisedMarginsNote, withMargin, withPage, withPrintTheme } from './printSetupEdits';
import { PrintSection, setPrintStyle } from './usePrintSetup';

const MARGIN_ROWS: readonly [keyof Margins, string][] = [
  ['inside', 'Inside (spine)'],
  ['outside', 'Outside'],
  ['top', 'Top'],
  ['bottom', 'Bottom'],
];

export function PrintPageSections({ style, pages }: { style: PrintStyle; pages: number }) {
  const set = <K extends keyof PrintStyle>(key: K) => (value: PrintStyle[K]) => { setPrintStyle({ ...style, [key]: value }); };
  const warned = new Set(marginWarnings(style.page, pages, style.bodyPt).map((w) => w.edge));
  const raised = raisedMarginsNote(style.page, pages, style.bodyPt);
  return (
    <>
      <PrintSection title="Theme">
        <ThemeChoice
          themeId={style.look.themeId}
          customNote="Custom — picking a theme replaces every type setting below."
          onChoose={(theme) => { setPrintStyle(withPrintTheme(style, theme)); }}
        />
        <Note>
          The printed book has its own theme, separate from the ebook&apos;s. A face drawn for a backlit screen sets far too large at the same
          point size on paper, so the two rarely want the same answer.
        </Note>
      </PrintSection>
      <PrintSection title="Paper">
        <PrintSelectRow label="Trim size" value={style.page.trimId} options={TRIM_OPTIONS} onChange={(v) => { setPrintStyle(withPage(style, 'trimId', v)); }} />
        <PrintCheckboxRow label="Print on an oversized sheet for bleed" value={style.page.bleed} onChange={(v) => { setPrintStyle(withPage(style, 'bleed', v)); }} />
        <Note>{paperNote(style.page)}</Note>
      </PrintSection>
      <PrintSection title="Margins">
        <Note>{gutterNote(pages)}</Note>
        {MARGIN_ROWS.map(([edge, label]) => (
          <PrintSliderRow
            key={edge}
            label={label}
            value={style.page.margins[edge]}
            range={PRINT_NUMBERS.margin}
            warn={warned.has(edge)}
            onChange={(v) => { setPrintStyle(withMargin(style, edge, v)); }}
          />
        ))}
        {raised !== undefined && <Note tone="caution">{raised}</Note>}
        <PrintCheckboxRow label="Widen the gutter as the book grows" value={style.page.autoGutter} onChange={(v) => { setPrintStyle(withPage(style, 'autoGutter', v)); }} />
        <Note>{autoGutterNote(style.page, pages)}</Note>
      </PrintSection>
      <PrintSection title="Type">
        <PrintCheckboxRow label="Let pages fill, even with a stranded line" value={style.fillPages} onChange={set('fillPages')} />
        <Note>
          {style.fillPages
            ? 'On. A line left alone at the top or bottom of a page stays where it falls, so pages fill and facing pages more often end level. The cost is the occasional stranded line.'
            : 'Off, which is the older convention. A line left alone is pushed to the next page, which leaves the page it came from a little short.'}
        </Note>
        <PrintSliderRow label="Body size" value={style.bodyPt} range={PRINT_NUMBERS.bodyPt} onChange={set('bodyPt')} />
        <Note>A real measurement, unlike the ebook&apos;s multiple. Paper does not reflow, so the size you choose is the size it is printed at.</Note>
        <PrintSliderRow label="Leading" value={style.leading} range={PRINT_NUMBERS.leading} onChange={set('leading')} />
        <PrintSliderRow label="Paragraph indent" value={style.indentEm} range={PRINT_NUMBERS.indentEm} onChange={set('indentEm')} />
        <PrintCheckboxRow label="Justify text" value={style.justified} onChange={set('justified')} />
        <PrintCheckboxRow label="Hyphenate" value={style.hyphenate} onChange={set('hyphenate')} />
        <Note>Justified text without hyphenation opens rivers of white space on a narrow measure. Turn both off together, or neither.</Note>
      </PrintSection>
    </>
  );
}
