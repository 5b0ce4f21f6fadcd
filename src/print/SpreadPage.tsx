// One page of a spread with its guides over it.

import type { Sheet } from './runTypesetter';
import { guideBoxes, type GuideBox } from './sheetGuides';

export interface GuideShow {
  trim: boolean;
  safe: boolean;
  margins: boolean;
}

export const GUIDE_HINTS = {
  trim: 'Where the printer cuts',
  safe: 'The printer\'s minimum margin — nothing may cross this',
  margins: 'Where the text block sits, as set in the panel',
} as const;

const GUIDE_STYLES = {
  trim: '1px dashed rgba(214,84,84,0.8)',
  safe: '1px dashed rgba(90,140,225,0.85)',
  margins: '1px dotted rgba(120,170,110,0.9)',
} as const;

const PAGE_HEIGHT = 'min(78vh, 900px)';
const SHEETLESS_ASPECT = 0.6625;

function Guide({ box, kind }: { box: GuideBox; kind: keyof GuideShow }) {
  return <div className="absolute" title={GUIDE_HINTS[kind]} style={{ ...box, border: GUIDE_STYLES[kind] }} />;
}

export function SheetGuides({ sheet, show, recto }: { sheet: Sheet; show: GuideShow; recto: boolean }) {
  const boxes = guideBoxes(sheet, recto);
  if (!boxes) return null;
  return (
    <>
      {show.trim && boxes.trim && <Guide box={boxes.trim} kind="trim" />}
      {show.safe && <Guide box={boxes.safe} kind="safe" />}
      {show.margins && <Guide box={boxes.margins} kind="margins" />}
    </>
  );
}

export function SpreadPage({ url, sheet, show, recto, alt }: { url: string | undefined; sheet: Sheet | undefined; show: GuideShow; recto: boolean; alt: string }) {
  const aspect = sheet?.width && sheet.height ? sheet.width / sheet.height : SHEETLESS_ASPECT;
  return (
    <div className="relative bg-white" style={{ height: PAGE_HEIGHT, aspectRatio: url ? undefined : String(aspect) }}>
      {url && <img src={url} alt={alt} className="block h-full w-auto" />}
      {sheet && <SheetGuides sheet={sheet} show={show} recto={recto} />}
    </div>
  );
}
