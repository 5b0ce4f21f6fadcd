// The book's facing-page picture and chapter-opener artwork, in the Print
// set-up panel's "Ornaments" section.

import { Note } from '../publishing/styleRows';
import { ArtworkBox } from './ArtworkBox';
import { ResolutionNote, SizeLine } from './ArtworkParts';
import { bleedForPlacement, chapterArtBox, placementBleeds, versoArtBox } from './artBoxes';
import { chooseBookArt, removeBookArt } from './printArtwork';
import { PrintSelectRow } from './printPanelRows';
import { BOOK_ART_PLACEMENT_OPTIONS, VERSO_PLACEMENT_OPTIONS, VERSO_WHEN_OPTIONS } from './printOptions';
import type { PrintStyle } from '../data/design/printStyle';
import type { ChapterArtPlacement, VersoPlacement, VersoWhen } from '../data/design/printTables';
import { useArtworkReading } from './useArtworkReading';
import { setPrintStyle } from './usePrintSetup';

const Caption = ({ children }: { children: string }) => <p className="pt-1 text-xs font-semibold text-ink-1">{children}</p>;

export function FacingPictureBlock({ style, pages }: { style: PrintStyle; pages: number }) {
  const verso = style.chapterVerso;
  const box = versoArtBox(verso.placement, style.page, pages, style.bodyPt);
  const reading = useArtworkReading(verso.file, box);
  const setVerso = (patch: Partial<PrintStyle['chapterVerso']>) => { setPrintStyle({ ...style, chapterVerso: { ...verso, ...patch } }); };
  return (
    <>
      <Caption>Facing page picture</Caption>
      <PrintSelectRow label="How it sits" value={verso.placement} options={VERSO_PLACEMENT_OPTIONS} onChange={(v) => { setVerso({ placement: v as VersoPlacement }); }} />
      {verso.placement !== 'none' && (
        <>
          <PrintSelectRow label="Which chapters" value={verso.when} options={VERSO_WHEN_OPTIONS} onChange={(v) => { setVerso({ when: v as VersoWhen }); }} />
          <ArtworkBox
            file={verso.file}
            empty="No picture chosen"
            what="facing page picture"
            onChoose={() => { void chooseBookArt('chapterVerso'); }}
            onRemove={() => { removeBookArt('chapterVerso'); }}
          >
            <SizeLine box={box} />
            <ResolutionNote reading={reading} />
          </ArtworkBox>
          <Note>
            {verso.placement === 'fillPage'
              ? 'Reaches every edge, so the printer cuts through it — switch bleed on in Paper, or the edges risk a white sliver. A picture that is not the page’s proportions is filled and centered rather than stretched.'
              : 'Sits inside the margins, framed by the page’s own white. What a map with a drawn border wants, and it needs no bleed.'}
          </Note>
        </>
      )}
    </>
  );
}

export function OpenerArtworkBlock({ style, pages }: { style: PrintStyle; pages: number }) {
  const art = style.chapterArt;
  const box = chapterArtBox(art.placement, style.page, pages, null);
  const reading = useArtworkReading(art.file, box);
  const choosePlacement = (placement: ChapterArtPlacement) => {
    setPrintStyle({ ...style, chapterArt: { ...art, placement }, page: { ...style.page, bleed: bleedForPlacement(placement, style.page.bleed) } });
  };
  return (
    <>
      <Caption>Chapter opener artwork</Caption>
      <PrintSelectRow label="Placement" value={art.placement} options={BOOK_ART_PLACEMENT_OPTIONS} onChange={(v) => { choosePlacement(v as ChapterArtPlacement); }} />
      {art.placement !== 'none' && (
        <ArtworkBox
          file={art.file}
          empty="No artwork chosen"
          what="chapter opener artwork"
          onChoose={() => { void chooseBookArt('chapterArt'); }}
          onRemove={() => { removeBookArt('chapterArt'); }}
        >
          <SizeLine box={box} />
          <ResolutionNote reading={reading} />
          {placementBleeds(art.placement) && (
            <Note>
              This placement runs off the paper, so bleed is on for the whole book. Every page grows and the text block narrows slightly, which
              can change the page count.
            </Note>
          )}
          {box?.crops === true && <Note>Artwork of a different shape is cropped to fill, not squashed.</Note>}
        </ArtworkBox>
      )}
    </>
  );
}
