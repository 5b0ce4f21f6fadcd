// The splash painted by index.html, taken down once the first load ends.

import { isDesktopApp } from '../data/folders/desktop';
import { log } from '../shell';
export const SPLASH_MIN_MS = 500;
export const SPLASH_FADE_MS = 220;
export const SPLASH_FALLBACK_MS = 15000;

const scriptStart = performance.now();
let splashHidden = false;

export function hideSplash(): void {
  if (splashHidden) return;
  splashHidden = true;
  const splash = document.getElementById('splash');
  if (!splash) return;
  const wait = Math.max(0, SPLASH_MIN_MS - (performance.now() - scriptStart));
  window.setTimeout(() => {
    // Two frames, so the fade starts from a painted, fully opaque splash.
    requestAnimationFrame(() => {
      requestAnimationFrame(() => {
        splash.classList.add('done');
        window.setTimeout(() => {
          splash.remove();
        }, SPLASH_FADE_MS);
      });
    });
  }, wait);
}

export function logStartupTiming(): void {
  const [nav] = performance.getEntriesByType('navigation') as PerformanceNavigationTiming[];
  const parsed = nav ? String(Math.round(nav.domContentLoadedEventEnd)) : '?';
  const ready = Math.round(performance.now());
  const line = `Quillmere start-up: document parsed at ${parsed}ms, ready at ${String(ready)}ms (both measured from the webview starting, which is itself after the window appears)`;
  console.info(line);
  // The desktop program's console is seen by nobody; its log file is kept.
  if (isDesktopApp()) log.info(line, 'startup').catch(() => undefined);
}
