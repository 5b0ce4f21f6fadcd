// The sample pages of the current section, typeset again 120 ms after the
// last change. Only the newest request's answer is shown: an answer that
// arrives after a newer change is dropped (and its addresses released). A
// failed sample changes nothing.

import { useEffect, useRef, useState } from 'react';

import type { BookDocument } from '../publishing/bookDocument';
import { pageUrl, releasePageUrls } from './objectUrls';
import type { PrintStyle } from '../data/design/printStyle';
import { runTypesetter } from './runTypesetter';

export const SAMPLE_DELAY_MS = 120;

export function usePrintSamples(
  document: BookDocument | undefined,
  style: PrintStyle,
  bundleDir: string | undefined,
): string[] {
  const [urls, setUrls] = useState<string[]>([]);
  const shown = useRef<string[]>([]);
  const request = useRef(0);

  useEffect(() => {
    request.current += 1;
    const mine = request.current;
    if (!document) return undefined;
    const timer = setTimeout(() => {
      runTypesetter(document, style, { preview: true, bundleDir }).then(
        (result) => {
          const next = result.pages.map(pageUrl);
          if (mine !== request.current) {
            releasePageUrls(next);
            return;
          }
          releasePageUrls(shown.current);
          shown.current = next;
          setUrls(next);
        },
        (error: unknown) => {
          console.warn('A print sample failed:', error);
        },
      );
    }, SAMPLE_DELAY_MS);
    return () => {
      clearTimeout(timer);
    };
  }, [document, style, bundleDir]);

  useEffect(
    () => () => {
      // Answers still on their way are dropped when they come.
      request.current += 1;
      releasePageUrls(shown.current);
      shown.current = [];
    },
    [],
  );

  return urls;
}
