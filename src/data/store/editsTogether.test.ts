import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../records/db';
import { entityRecord, required } from '../records/testSupport';
import { openBook, resetStore, state } from './storeTestSupport';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1'] } });
  await appDb.entities.add(
    entityRecord('ann', 'Ann', [], {
      portraitImage: 'face.png',
      images: [
        { name: 'a.png', caption: '' },
        { name: 'b.png', caption: '' },
      ],
    }),
  );
  await appDb.entities.add(entityRecord('ben', 'Ben'));
  await state().load();
});
afterEach(() => {
  vi.unstubAllGlobals();
});

// Pairs of edits a view may start before the first one's reload arrives;
// each pair must leave both edits stored.
describe('two edits started together', () => {
  it('keeps both field values of a scene', async () => {
    await Promise.all([state().setSceneField('S1', 'mood', 'grim'), state().setSceneField('S1', 'place', 'harbour')]);
    expect((await appDb.scenes.get('S1'))?.fields).toEqual({ mood: 'grim', place: 'harbour' });
  });

  it('keeps both new field definitions', async () => {
    await Promise.all([
      state().saveSceneFieldDef({ id: 'mood', label: 'Mood' }),
      state().saveSceneFieldDef({ id: 'place', label: 'Place' }),
    ]);
    expect((await appDb.projects.get('book'))?.sceneFields?.map((d) => d.id)).toEqual(['mood', 'place']);
  });

  it('keeps a rename and a type change of one field definition', async () => {
    await state().saveSceneFieldDef({ id: 'mood', label: 'Mood', type: 'list', options: ['calm'] });
    await Promise.all([
      state().changeSceneFieldDef('mood', { label: 'Temper' }),
      state().changeSceneFieldDef('mood', { options: ['calm', 'grim'] }),
    ]);
    expect((await appDb.projects.get('book'))?.sceneFields).toEqual([{ id: 'mood', label: 'Temper', type: 'list', options: ['calm', 'grim'] }]);
    await state().changeSceneFieldDef('mood', { type: 'text' });
    expect((await appDb.projects.get('book'))?.sceneFields).toEqual([{ id: 'mood', label: 'Temper', type: 'text' }]);
  });

  it('keeps both captions of an entry’s gallery', async () => {
    await Promise.all([state().setImageCaption('ann', 'a.png', 'At sea'), state().setImageCaption('ann', 'b.png', 'Ashore')]);
    expect((await appDb.entities.get('ann'))?.images).toEqual([
      { name: 'a.png', caption: 'At sea' },
      { name: 'b.png', caption: 'Ashore' },
    ]);
  });

  it('keeps a caption set while a gallery picture is removed', async () => {
    await Promise.all([state().setImageCaption('ann', 'b.png', 'Ashore'), state().removeEntityImage('ann', 'a.png')]);
    const stored = required(await appDb.entities.get('ann'));
    expect([stored.portraitImage, stored.images]).toEqual(['face.png', [{ name: 'b.png', caption: 'Ashore' }]]);
  });

  it('keeps both relationships added to one entry', async () => {
    await Promise.all([
      state().addRelation('ann', 'ben', 'sister of', 'brother of', ''),
      state().addRelation('ann', 'ben', 'rival of', 'rival of', ''),
    ]);
    expect((await appDb.entities.get('ann'))?.relationships.map((r) => r.label)).toEqual(['sister of', 'rival of']);
  });
});
