// The Print set-up panel's "Ornaments" section: the built-in marks or the
// author's own artwork for each break, their sizes, the facing-page picture,
// the opener artwork and the opener frame.

import { LOOK_NUMBERS } from '../data/design/lookTables';
import { Note } from '../publishing/styleRows';
import { FacingPictureBlock, OpenerArtworkBlock } from './BookArtworkBlocks';
import { ArtworkRow } from './ArtworkRow';
import { chooseCustomOrnament, removeCustomOrnament } from './printArtwork';
import { PrintSelectRow, PrintSliderRow } from './printPanelRows';
import { FRAME_OPTIONS, ORNAMENT_OPTIONS } from './printOptions';
import { withPrintLook } from './printSetupEdits';
import { PRINT_NUMBERS } from '../data/design/printTables';
import type { OrnamentSlot, PrintStyle } from '../data/design/printStyle';
import { PrintSection, setPrintStyle } from './usePrintSetup';

const BREAKS: readonly { slot: OrnamentSlot; label: string; group: 'sceneBreak' | 'chapter' | 'part' }[] = [
  { slot: 'scene', label: 'Scene break', group: 'sceneBreak' },
  { slot: 'chapter', label: 'Chapter opener', group: 'chapter' },
  { slot: 'part', label: 'Part page', group: 'part' },
];

const SCALES: readonly [label: string, key: 'chapterOrnamentScale' | 'sceneOrnamentScale' | 'partOrnamentScale'][] = [
  ['Chapter opener', 'chapterOrnamentScale'],
  ['Scene break', 'sceneOrnamentScale'],
  ['Part mark', 'partOrnamentScale'],
];

export function PrintOrnamentSection({ style, pages }: { style: PrintStyle; pages: number }) {
  const custom = style.customOrnaments;
  return (
    <PrintSection title="Ornaments">
      {BREAKS.map(({ slot, label, group }) => (
        <div key={slot} className="flex flex-col gap-2">
          {custom[slot].file !== '' ? (
            <p className="text-xs text-ink-2">{label}</p>
          ) : (
            <PrintSelectRow
              label={label}
              value={style.look[group].ornament}
              options={ORNAMENT_OPTIONS}
              onChange={(v) => { setPrintStyle(withPrintLook(style, group, 'ornament', v)); }}
            />
          )}
          <ArtworkRow
            label={`${label} artwork`}
            value={custom[slot]}
            onChoose={() => { void chooseCustomOrnament(slot); }}
            onRemove={() => { removeCustomOrnament(slot); }}
            onWidth={(widthEm) => { setPrintStyle({ ...style, customOrnaments: { ...custom, [slot]: { ...custom[slot], widthEm } } }); }}
          />
        </div>
      ))}
      <Note>
        Your own artwork replaces the built-in mark for that break, in the printed book only — so the choice above it is hidden while one is
        set. An SVG stays sharp at any size; a photograph will not, and color is usually printed as gray. A band is sized to its own
        proportions when you choose it.
      </Note>
      {SCALES.map(([label, key]) => (
        <PrintSliderRow key={key} label={label} value={style[key]} range={PRINT_NUMBERS.ornamentScale} onChange={(v) => { setPrintStyle({ ...style, [key]: v }); }} />
      ))}
      <PrintSliderRow
        label="Scene break spacing"
        value={style.look.sceneBreak.gapEm}
        range={LOOK_NUMBERS.sceneBreak.gapEm}
        onChange={(v) => { setPrintStyle(withPrintLook(style, 'sceneBreak', 'gapEm', v)); }}
      />
      <FacingPictureBlock style={style} pages={pages} />
      <OpenerArtworkBlock style={style} pages={pages} />
      <p className="pt-1 text-xs font-semibold text-ink-1">Chapter opener frame</p>
      <PrintSelectRow
        label="Style"
        value={style.chapterFrame.style}
        options={FRAME_OPTIONS}
        onChange={(v) => { setPrintStyle({ ...style, chapterFrame: { ...style.chapterFrame, style: v } }); }}
      />
      <Note>
        In print an ornament is drawn artwork rather than a character, which is why it has a size of its own — and why the printed marks differ
        from the ebook&apos;s, where a glyph survives whatever a reader does to it.
      </Note>
    </PrintSection>
  );
}
