// @vitest-environment jsdom
// Story-bible figures on the generated 300-scene book: renaming an entry
// linked 2,000 times across the scenes (capture for undo, rewrite, reload),
// with a budget of 500 ms; and drawing an entry page with 50 fields and 20
// gallery pictures, with a budget of 100 ms. Medians; printed, never checked.

import { cleanup, render } from '@testing-library/react';
import { createElement } from 'react';
import { afterAll, beforeAll, bench, describe } from 'vitest';

import { median, report } from '../../data/bench/benchFigures';
import { BENCH_PROJECT_ID, SCENES, generateBook } from '../../data/bench/generateBook';
import { appDb } from '../../data/records/db';
import { serializeDoc, type DocNode } from '../../data/content/parseDoc';
import { useProjectStore } from '../../data/store/useProjectStore';
import { freshDatabase, mention } from '../../data/records/testSupport';
import { EntityView } from '../EntityView';

const RENAME_BUDGET_MS = 500;
const PAGE_BUDGET_MS = 100;
const MENTIONS = 2000;
const ENTRY = 'entity-0';
const ROUNDS = { time: 2000, warmupIterations: 2 };

/** A scene whose paragraphs each link the entry once. */
function linkedScene(mentions: number, name: string): string {
  const paragraphs: DocNode[] = Array.from({ length: mentions }, () => ({
    type: 'paragraph',
    content: [
      { type: 'text', text: name, marks: [mention(ENTRY)] },
      { type: 'text', text: ' walked down to the harbour in the rain and did not look back at the lamp.' },
    ],
  }));
  return serializeDoc({ type: 'doc', content: paragraphs });
}

let names = ['Person 0', 'Person Nought'];
async function renameBack(): Promise<void> {
  const [from, to] = names as [string, string];
  const changed = await useProjectStore.getState().renameEntityEverywhere(ENTRY, { name: to, aliases: [], renames: new Map([[from, to]]), removed: new Set() });
  if (changed !== Math.ceil(MENTIONS / Math.ceil(MENTIONS / SCENES))) throw new Error(`the rename changed ${String(changed)} scenes`);
  names = [to, from];
}

function drawPage(): void {
  render(createElement(EntityView, { type: 'character' }));
  cleanup();
}

beforeAll(async () => {
  await freshDatabase();
  await generateBook();
  const perScene = Math.ceil(MENTIONS / SCENES);
  for (let s = 0; s < SCENES; s += 1) {
    const mentions = Math.max(0, Math.min(perScene, MENTIONS - s * perScene));
    await appDb.scenes.update(`scene-${String(s)}`, { content: linkedScene(mentions, 'Person 0') });
  }
  await appDb.entities.update(ENTRY, {
    fields: Array.from({ length: 50 }, (_, i) => ({ id: `f${String(i)}`, group: `Group ${String(i % 5)}`, label: `Field ${String(i)}`, value: `Value ${String(i)}` })),
    images: Array.from({ length: 21 }, (_, i) => ({ name: `picture-${String(i)}.png`, caption: `Caption ${String(i)}` })),
  });
  await useProjectStore.getState().switchProject(BENCH_PROJECT_ID);
  useProjectStore.getState().selectEntity(ENTRY);
});

afterAll(async () => {
  report('renaming an entry linked 2,000 times', await median(renameBack, 9), RENAME_BUDGET_MS);
  report('drawing an entry page with 50 fields and 20 pictures', await median(drawPage), PAGE_BUDGET_MS);
});

describe('story bible on a 150,000-word book', () => {
  bench('rename an entry linked 2,000 times across 300 scenes', renameBack, ROUNDS);
  bench('draw an entry page with 50 fields and 20 pictures', drawPage, ROUNDS);
});
