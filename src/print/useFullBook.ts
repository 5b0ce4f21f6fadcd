// The full-book preview: the whole book typeset on request, its pages shown
// as they arrive (at most one display update per animation frame), the
// first ones while the rest of the book is still being laid out; the count
// comes later, and a restart (the book set again) empties the pages. Emptying
// the pages (a style change, another section) drops a run still going at
// once: the view is no longer busy and goes back to samples, and the run's
// later pages, its result and its failure are let go as they come instead of
// shown.

import { useCallback, useEffect, useRef, useState } from 'react';

import type { BookDocument } from '../publishing/bookDocument';
import { errorText } from './errorText';
import { ArrivingPages } from './fullBookPages';
import { pageUrl, releasePageUrls } from './objectUrls';
import type { PrintStyle } from '../data/design/printStyle';
import { runTypesetter, type Sheet } from './runTypesetter';

/** How often the shown pages grow once the first ones are there. */
const GROWTH_INTERVAL_MS = 250;

export interface FullBook {
  /** Display addresses of the pages shown, in page order. */
  pages: string[];
  /** The count the last run reported; 0 before any, and while a run has not yet. */
  pageCount: number;
  sheet: Sheet | undefined;
  busy: boolean;
  run: () => void;
  /** Empties the pages; the count stays, and the sheet unless told to forget it. */
  clear: (forgetSheet: boolean) => void;
}

export function useFullBook(
  document: BookDocument,
  style: PrintStyle,
  bundleDir: string | undefined,
  setError: (error: string | undefined) => void,
): FullBook {
  const [pages, setPages] = useState<string[]>([]);
  const [pageCount, setPageCount] = useState(0);
  const [sheet, setSheet] = useState<Sheet | undefined>(undefined);
  const [busy, setBusy] = useState(false);
  const held = useRef(new ArrivingPages());
  const runId = useRef(0);

  const release = useCallback(() => {
    runId.current += 1;
    releasePageUrls(held.current.all());
    held.current = new ArrivingPages();
  }, []);

  const clear = useCallback(
    (forgetSheet: boolean) => {
      release();
      setPages([]);
      setBusy(false);
      if (forgetSheet) setSheet(undefined);
    },
    [release],
  );

  useEffect(() => release, [release]);

  const run = useCallback(() => {
    release();
    const mine = runId.current;
    const arriving = held.current;
    const live = (): boolean => runId.current === mine;
    setPages([]);
    // The count comes only when the whole book is laid out; until then the
    // view shows its estimate rather than the last run's figure.
    setPageCount(0);
    setBusy(true);
    setError(undefined);
    // The first pages are shown at the next frame; after that the list
    // grows a few times a second rather than at every frame, since each
    // growth lays out and paints the column again while pages keep coming.
    let frame: number | undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let shown = false;
    const update = (): void => {
      frame = undefined;
      // A newer run, or a cleared view, owns the display now.
      if (!live()) return;
      const grown = arriving.grownRun();
      if (!grown) return;
      shown = grown.length > 0;
      setPages(grown);
    };
    const schedule = (): void => {
      if (frame !== undefined || timer !== undefined) return;
      if (!shown) {
        frame = requestAnimationFrame(update);
        return;
      }
      timer = setTimeout(() => {
        timer = undefined;
        frame = requestAnimationFrame(update);
      }, GROWTH_INTERVAL_MS);
    };
    const stopUpdates = (): void => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      if (timer !== undefined) clearTimeout(timer);
      frame = undefined;
      timer = undefined;
    };
    const onPage = (page: number, png: Uint8Array, count: number | undefined): void => {
      if (!live()) return;
      arriving.put(page, pageUrl(png));
      if (count !== undefined) setPageCount(count);
      schedule();
    };
    // The book is being set again: what is shown is void.
    const onRestart = (): void => {
      if (!live()) return;
      stopUpdates();
      releasePageUrls(arriving.restart());
      shown = false;
      setPages([]);
    };
    runTypesetter(document, style, { preview: true, bundleDir, onPage, onRestart })
      .then((result) => {
        stopUpdates();
        if (!live()) return;
        if (arriving.delivered === 0) result.pages.forEach((png, i) => { arriving.put(i + 1, pageUrl(png)); });
        update();
        setPageCount(result.pageCount);
        setSheet(result.sheet);
      })
      .catch((error: unknown) => {
        stopUpdates();
        if (live()) setError(errorText(error));
      })
      .finally(() => {
        // A dropped run's end says nothing about a newer one.
        if (live()) setBusy(false);
      });
  }, [document, style, bundleDir, release, setError]);

  return { pages, pageCount, sheet, busy, run, clear };
}
