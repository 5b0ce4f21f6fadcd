import { beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../records/db';
import { emptyDoc, serializeDoc } from '../content/parseDoc';
import { required, storedDoc } from '../records/testSupport';
import { openBook, resetStore, state } from './storeTestSupport';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1'] } });
});

// Each addition: how to make it, the label, the new record's table and id,
// and an edit of the kind the author makes afterwards.
interface Addition {
  add: () => Promise<unknown>;
  label: string;
  table: 'scenes' | 'notes' | 'matter' | 'events' | 'entities';
  newId: () => string;
  write: (id: string) => Promise<unknown>;
}

const typed = storedDoc('A line the author typed');

const ADDITIONS: [string, Addition][] = [
  ['a scene', {
    add: () => state().addScene('C'),
    label: 'new scene',
    table: 'scenes',
    newId: () => required(state().selectedSceneId),
    write: (id) => state().patchScene(id, { content: typed, wordCount: 5 }),
  }],
  ['a note', {
    add: () => state().addNote(),
    label: 'new note',
    table: 'notes',
    newId: () => required(state().selectedNoteId),
    write: (id) => state().patchNote(id, { content: typed }),
  }],
  ['a matter page', {
    add: () => state().addMatter('front', 'Dedication'),
    label: 'adding Dedication',
    table: 'matter',
    newId: () => required(state().selectedMatterId),
    write: (id) => state().patchMatter(id, { content: typed }),
  }],
  ['an event', {
    add: () => state().addEvent(),
    label: 'new event',
    table: 'events',
    newId: () => required(state().events[0]).id,
    write: (id) => state().patchEvent(id, { description: 'The storm breaks' }),
  }],
  ['an entry', {
    add: () => state().addEntity('character'),
    label: 'new entry',
    table: 'entities',
    newId: () => required(state().selectedEntityId),
    write: (id) => state().patchEntity(id, { summary: 'A sailor' }),
  }],
];

describe('undoing an addition', () => {
  it.each(ADDITIONS)('refuses to delete %s written in since, and keeps the writing', async (_, addition) => {
    await addition.add();
    const id = addition.newId();
    await addition.write(id);
    const written = await appDb[addition.table].get(id);
    await state().undo();
    expect(state().notice).toBe(`Could not undo ${addition.label}: it has been written in since.`);
    expect(await appDb[addition.table].get(id)).toEqual(written);
    expect(state().undoStack).toEqual([]);
  });

  it.each(ADDITIONS)('deletes %s nobody wrote in', async (_, addition) => {
    await addition.add();
    const id = addition.newId();
    await state().undo();
    expect(state().notice).toBe(`Undid ${addition.label}`);
    expect(await appDb[addition.table].get(id)).toBeUndefined();
  });

  it('still deletes a scene that was only moved or given an empty document', async () => {
    await state().addChapter('P');
    const [, second] = required(state().manuscript?.parts[0]).chapters;
    await state().addScene('C');
    const id = required(state().selectedSceneId);
    await state().moveScene(id, required(second).id, 0);
    await state().patchScene(id, { content: serializeDoc(emptyDoc()), wordCount: 0 });
    // The move has its own entry above the addition.
    await state().undo();
    await state().undo();
    expect(state().notice).toBe('Undid new scene');
    expect(await appDb.scenes.get(id)).toBeUndefined();
  });
});
