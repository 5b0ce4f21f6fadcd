// The Print set-up panel's overrides for the chapter chosen in the print
// view: each control sets one of the chapter's own print settings, and its
// first option ("Same as the book (…)") removes it again.

import { useProjectStore } from '../data/store/useProjectStore';
import { Note } from '../publishing/styleRows';
import { ArtworkBox } from './ArtworkBox';
import { ResolutionNote, SizeLine } from './ArtworkParts';
import { chapterArtBox, versoArtBox } from './artBoxes';
import { artPlacementLabel, dropCapLabel, ornamentLabel, sameAsBook, versoPlacementLabel } from './artworkTexts';
import { chooseChapterArt, setChapterOverride } from './printArtwork';
import { hasPrintOverrides, type ChapterOverrides as Overrides } from './printOverrides';
import { PanelHeading, PrintSelectRow, type PrintOption } from './printPanelRows';
import { CHAPTER_ART_PLACEMENT_OPTIONS, DROP_CAP_DEPTH_OPTIONS, DROP_CAP_OPTIONS, ORNAMENT_OPTIONS, VERSO_PLACEMENT_OPTIONS } from './printOptions';
import type { PrintStyle } from '../data/design/printStyle';
import type { ChapterArtPlacement, VersoPlacement } from '../data/design/printTables';
import { useArtworkReading } from './useArtworkReading';
import { PrintSection } from './usePrintSetup';

const SAME = '';
const withSame = <V extends string | number>(label: string, options: readonly PrintOption<V>[]): PrintOption<V | string>[] => [
  { value: SAME, label: sameAsBook(label) },
  ...options,
];

interface BlockProps {
  chapterId: string;
  overrides: Overrides;
  style: PrintStyle;
  pages: number;
}

function FacingPictureOverride({ chapterId, overrides, style, pages }: BlockProps) {
  const { verso } = overrides;
  const box = verso ? versoArtBox(verso.placement, style.page, pages, style.bodyPt) : null;
  const reading = useArtworkReading(verso?.file ?? '', box);
  return (
    <PrintSection title="Facing page picture" marked={verso !== undefined}>
      <PrintSelectRow
        label="How it sits"
        value={verso?.placement ?? SAME}
        options={withSame(versoPlacementLabel(style.chapterVerso.placement), VERSO_PLACEMENT_OPTIONS)}
        onChange={(v) => { void setChapterOverride(chapterId, 'verso', v === SAME ? undefined : { ...style.chapterVerso, placement: v as VersoPlacement }); }}
      />
      {verso && verso.placement !== 'none' && (
        <ArtworkBox file={verso.file} empty="No picture chosen" what="chapter’s facing page picture" onChoose={() => { void chooseChapterArt(chapterId, 'verso'); }}>
          {verso.file !== '' && <SizeLine box={box} />}
          <ResolutionNote reading={reading} />
          <Note>A facing picture adds leaves, so it shows in the full book rather than here.</Note>
        </ArtworkBox>
      )}
    </PrintSection>
  );
}

function OpenerArtworkOverride({ chapterId, overrides, style, pages }: BlockProps) {
  const { art } = overrides;
  const box = art ? chapterArtBox(art.placement, style.page, pages, null) : null;
  const reading = useArtworkReading(art?.file ?? '', box);
  return (
    <PrintSection title="Chapter opener artwork" marked={art !== undefined}>
      <PrintSelectRow
        label="Placement"
        value={art?.placement ?? SAME}
        options={withSame(artPlacementLabel(style.chapterArt.placement), CHAPTER_ART_PLACEMENT_OPTIONS)}
        onChange={(v) => { void setChapterOverride(chapterId, 'art', v === SAME ? undefined : { ...style.chapterArt, placement: v as ChapterArtPlacement }); }}
      />
      {art && art.placement !== 'none' && (
        <ArtworkBox file={art.file} empty="No artwork chosen" what="chapter’s opener artwork" onChoose={() => { void chooseChapterArt(chapterId, 'art'); }}>
          {art.file !== '' && <SizeLine box={box} />}
          <ResolutionNote reading={reading} />
        </ArtworkBox>
      )}
    </PrintSection>
  );
}

function MarkOverrides({ chapterId, overrides, style }: Omit<BlockProps, 'pages'>) {
  type MarkKey = 'ornament' | 'sceneOrnament' | 'dropCap' | 'dropCapLines';
  const set = (key: MarkKey) => (value: string | number) => {
    void setChapterOverride(chapterId, key, value === SAME ? undefined : (value as Overrides[MarkKey]));
  };
  const { chapter } = style.look;
  const dropCap = overrides.dropCap ?? chapter.dropCap;
  return (
    <>
      <PrintSection title="Ornaments" marked={overrides.ornament !== undefined || overrides.sceneOrnament !== undefined}>
        <PrintSelectRow label="Chapter opener" value={overrides.ornament ?? SAME} options={withSame(ornamentLabel(chapter.ornament), ORNAMENT_OPTIONS)} onChange={set('ornament')} />
        <PrintSelectRow
          label="Scene break"
          value={overrides.sceneOrnament ?? SAME}
          options={withSame(ornamentLabel(style.look.sceneBreak.ornament), ORNAMENT_OPTIONS)}
          onChange={set('sceneOrnament')}
        />
      </PrintSection>
      <PrintSection title="Drop cap" marked={overrides.dropCap !== undefined || overrides.dropCapLines !== undefined}>
        <PrintSelectRow label="Style" value={overrides.dropCap ?? SAME} options={withSame(dropCapLabel(chapter.dropCap), DROP_CAP_OPTIONS)} onChange={set('dropCap')} />
        {dropCap !== 'none' && (
          <PrintSelectRow
            label="Lines deep"
            value={overrides.dropCapLines ?? SAME}
            options={withSame(String(chapter.dropCapLines), DROP_CAP_DEPTH_OPTIONS)}
            onChange={set('dropCapLines')}
          />
        )}
      </PrintSection>
    </>
  );
}

export function ChapterOverrides({ style, pages }: { style: PrintStyle; pages: number }) {
  const manuscript = useProjectStore((s) => s.manuscript);
  const printSection = useProjectStore((s) => s.printSection);
  const chapter = manuscript?.parts.flatMap((part) => part.chapters).find((c) => c.id === printSection);
  if (!chapter || printSection === '') return null;
  const overrides = (typeof chapter.print === 'object' && chapter.print !== null ? chapter.print : {}) as Overrides;
  const props = { chapterId: chapter.id, overrides, style, pages };
  return (
    <>
      <PanelHeading
        title="Chapter overrides"
        note="Only this chapter. Everything else follows the book."
        action={
          hasPrintOverrides(chapter.print) ? (
            <button type="button" className="ui-btn ui-btn-outline" onClick={() => { void useProjectStore.getState().patchChapter(chapter.id, { print: undefined }); }}>
              Clear
            </button>
          ) : undefined
        }
      />
      <FacingPictureOverride {...props} />
      <OpenerArtworkOverride {...props} />
      <MarkOverrides {...props} />
    </>
  );
}
