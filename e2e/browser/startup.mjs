// The entry page and start-up: the splash is painted by the page itself,
// before and without any script, and the interface then mounts and takes it
// down.
import assert from 'node:assert/strict';

const SURFACE = 'rgb(22, 34, 47)';

// Loads the page with every script refused, so what shows is the page alone.
async function openWithoutScripts(page) {
  await page.route('**/*.js', (route) => route.abort());
  await page.goto('/');
}

export const startupCases = [
  {
    name: 'the splash shows with no script: wordmark, moving bar, dark surface over the window',
    async run({ page }) {
      await openWithoutScripts(page);
      const splash = page.locator('#splash');
      await splash.waitFor({ state: 'visible' });
      const viewport = page.viewportSize();
      const box = await splash.boundingBox();
      assert.deepEqual(box, { x: 0, y: 0, width: viewport.width, height: viewport.height });

      const look = await page.evaluate(async () => {
        const image = document.querySelector('#splash img');
        await image.decode();
        const bar = document.querySelector('#splash .track .bar');
        return {
          html: getComputedStyle(document.documentElement).backgroundColor,
          body: getComputedStyle(document.body).backgroundColor,
          splash: getComputedStyle(document.getElementById('splash')).backgroundColor,
          image: [image.naturalWidth, image.naturalHeight, image.alt],
          barAnimation: getComputedStyle(bar).animationName,
          barRunning: bar.getAnimations().some((animation) => animation.playState === 'running'),
          rootChildren: document.getElementById('root').childElementCount,
        };
      });
      assert.deepEqual(look, {
        html: SURFACE,
        body: SURFACE,
        splash: SURFACE,
        image: [1200, 275, 'Quillmere'],
        barAnimation: 'splash-sweep',
        barRunning: true,
        rootChildren: 0,
      });
    },
  },
  {
    name: 'with reduced motion the bar stands still across the track and nothing fades',
    context: { reducedMotion: 'reduce' },
    async run({ page }) {
      await openWithoutScripts(page);
      const look = await page.evaluate(() => {
        const track = document.querySelector('#splash .track');
        const bar = track.querySelector('.bar');
        return {
          barAnimation: getComputedStyle(bar).animationName,
          barFillsTrack: bar.getBoundingClientRect().width === track.getBoundingClientRect().width,
          splashTransition: getComputedStyle(document.getElementById('splash')).transitionDuration,
        };
      });
      assert.deepEqual(look, { barAnimation: 'none', barFillsTrack: true, splashTransition: '0s' });
    },
  },
  {
    name: 'the interface mounts in a plain browser and takes the splash down',
    async run({ page, problems }) {
      const failedRequests = [];
      page.on('response', (response) => {
        if (response.status() >= 400) failedRequests.push(`${response.status()} ${response.url()}`);
      });
      await page.goto('/');
      assert.equal(await page.title(), 'Quillmere');
      await page.locator('#root > *').first().waitFor({ state: 'attached' });
      await page.locator('#splash').waitFor({ state: 'detached', timeout: 15_000 });
      const icon = await page.request.get('/favicon.svg');
      assert.equal(icon.headers()['content-type'], 'image/svg+xml');
      assert.deepEqual(failedRequests, []);
      assert.deepEqual(problems, []);
    },
  },
];
