import { beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../data/records/db';
import { resetStore, state } from '../data/store/storeTestSupport';
import { BOOK_ID, seedBook } from '../data/records/testSupport';
import { DEFAULT_PRINT_STYLE } from '../data/design/printStyle';

beforeEach(async () => {
  await resetStore();
});

describe('the store’s print style', () => {
  it('is read through the normaliser when a project opens, one bad value at a time', async () => {
    await seedBook({ P: { C: ['S1'] } });
    await appDb.projects.update(BOOK_ID, { printStyle: { bodyPt: 'large', folio: 'bottom-centre', page: { trimId: 'A4', bleed: true } } });
    await state().switchProject(BOOK_ID);
    expect(state().printStyle).toMatchObject({
      bodyPt: DEFAULT_PRINT_STYLE.bodyPt,
      folio: 'bottom-center',
      page: { ...DEFAULT_PRINT_STYLE.page, bleed: true },
    });
  });

  it('is the default before any project opens', () => {
    expect(state().printStyle).toMatchObject({ ...DEFAULT_PRINT_STYLE, look: expect.anything() as unknown });
  });
});
