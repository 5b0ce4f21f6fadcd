import { beforeEach, describe, expect, it } from 'vitest';

import { appDb } from '../records/db';
import {
  createEntity,
  deleteEntity,
  insertEntityField,
  insertRelationship,
  listEntities,
  removeRelationship,
  uniqueEntityName,
  updateEntity,
  updateRelationship,
} from './entities';
import { applyEntityRename, countEntityMentions, unlinkAndDeleteEntity } from '../content/entityMentions';
import { ENTITY_FIELD_TEMPLATES } from './entityTemplates';
import { mentionedEntityIds } from '../content/mentions';
import { parseDoc } from '../content/parseDoc';
import { docPlainText } from '../content/plainText';
import { updateScene } from './scenes';
import { BOOK_ID, entityRecord, freshDatabase, mention, seedBook, storedDoc, text } from '../records/testSupport';

beforeEach(async () => {
  await freshDatabase();
  await seedBook({ P: { C: ['S1', 'S2', 'S3'] } });
});

describe('entry names and fields', () => {
  it('finds the first free default name, comparing trimmed and without case', async () => {
    expect(await uniqueEntityName(BOOK_ID, 'character')).toBe('New character');
    await createEntity(BOOK_ID, 'character', ' new Character ');
    await createEntity(BOOK_ID, 'character', 'New character 2');
    await createEntity('elsewhere', 'character', 'New character 3');
    expect(await uniqueEntityName(BOOK_ID, 'character')).toBe('New character 3');
    expect(await uniqueEntityName(BOOK_ID, 'lore')).toBe('New lore');
    // Names are unique across kinds: a lore entry may hold a faction's default name.
    await createEntity(BOOK_ID, 'lore', 'New faction');
    expect(await uniqueEntityName(BOOK_ID, 'faction')).toBe('New faction 2');
  });

  it('starts each entry from its kind’s template with fresh field ids', async () => {
    const a = await appDb.entities.get(await createEntity(BOOK_ID, 'location'));
    const b = await appDb.entities.get(await createEntity(BOOK_ID, 'location'));
    expect(a?.name).toBe('New location');
    expect(b?.name).toBe('New location 2');
    expect(a?.fields.map((f) => [f.group, f.label, f.value])).toEqual(
      ENTITY_FIELD_TEMPLATES.location.map((t) => [t.group, t.label, '']),
    );
    const ids = [...(a?.fields ?? []), ...(b?.fields ?? [])].map((f) => f.id);
    expect(new Set(ids).size).toBe(10);
    expect(a).toMatchObject({ aliases: [], relationships: [], role: '', summary: '' });
    expect(a?.order).toBe(a?.createdAt);
  });

  it('lists entries by name', async () => {
    for (const name of ['zed', 'Émile', 'anna', 'Bo']) await createEntity(BOOK_ID, 'character', name);
    expect((await listEntities(BOOK_ID)).map((e) => e.name)).toEqual(['anna', 'Bo', 'Émile', 'zed']);
  });

  it('appends fields and edits relationships, doing nothing for a missing entry', async () => {
    const id = await createEntity(BOOK_ID, 'lore');
    await insertEntityField(id, 'Story', 'Cost');
    await insertRelationship(id, 'other', 'teaches', 'learns from', '');
    const rel = (await appDb.entities.get(id))?.relationships[0];
    await updateRelationship(id, rel?.id ?? '', { note: 'since spring' });
    expect((await appDb.entities.get(id))?.fields.at(-1)).toMatchObject({ group: 'Story', label: 'Cost', value: '' });
    expect((await appDb.entities.get(id))?.relationships).toEqual([
      { id: rel?.id, targetId: 'other', label: 'teaches', inverseLabel: 'learns from', note: 'since spring' },
    ]);
    await removeRelationship(id, rel?.id ?? '');
    expect((await appDb.entities.get(id))?.relationships).toEqual([]);
    await insertEntityField('gone', 'a', 'b');
    expect(await appDb.entities.get('gone')).toBeUndefined();
  });
});

describe('deleteEntity', () => {
  it('removes every relationship other entries held to it', async () => {
    const ann = await createEntity(BOOK_ID, 'character', 'Ann');
    const bo = await createEntity(BOOK_ID, 'character', 'Bo');
    const cy = await createEntity(BOOK_ID, 'character', 'Cy');
    await insertRelationship(bo, ann, 'sister of', 'sister of', '');
    await insertRelationship(bo, cy, 'friend of', 'friend of', '');
    await insertRelationship(cy, ann, 'owes', 'is owed by', '');
    await updateEntity(cy, { summary: 'kept' });
    await deleteEntity(ann);
    expect(await appDb.entities.get(ann)).toBeUndefined();
    expect((await appDb.entities.get(bo))?.relationships.map((r) => r.targetId)).toEqual([cy]);
    expect(await appDb.entities.get(cy)).toMatchObject({ relationships: [], summary: 'kept' });
  });
});

describe('renaming and unlinking mentions across scenes', () => {
  beforeEach(async () => {
    await updateScene('S1', { content: storedDoc([text('Ann', mention('ann')), text(' and '), text('Annie', mention('ann'))]) });
    await updateScene('S2', { content: storedDoc([text('Ann', mention('ann')), text(' left')]) });
    await updateScene('S3', { content: 'Ann in older plain text ann' });
    await appDb.entities.add(entityRecord('ann', 'Ann', ['Annie']));
  });

  it('counts the texts that mention the entry over the project', async () => {
    expect(await countEntityMentions(BOOK_ID, 'ann')).toEqual(new Map([['Ann', 2], ['Annie', 1]]));
  });

  it('renames mentions, unlinks removed texts and renames the entry', async () => {
    const changed = await applyEntityRename(BOOK_ID, 'ann', {
      name: 'Anna',
      aliases: [],
      renames: new Map([['Ann', 'Anna']]),
      removed: new Set(['Annie']),
    });
    expect(changed).toBe(2);
    const s1 = await appDb.scenes.get('S1');
    expect(docPlainText(parseDoc(s1?.content ?? ''))).toBe('Anna and Annie\n');
    expect(s1?.wordCount).toBe(3);
    expect(await countEntityMentions(BOOK_ID, 'ann')).toEqual(new Map([['Anna', 2]]));
    expect((await appDb.scenes.get('S3'))?.content).toBe('Ann in older plain text ann');
    expect(await appDb.entities.get('ann')).toMatchObject({ name: 'Anna', aliases: [] });
  });

  it('unlinks every mention, keeping the text, and deletes the entry', async () => {
    expect(await unlinkAndDeleteEntity(BOOK_ID, 'ann')).toBe(2);
    const s2 = await appDb.scenes.get('S2');
    expect(mentionedEntityIds(s2?.content ?? '')).toEqual([]);
    expect(docPlainText(parseDoc(s2?.content ?? ''))).toBe('Ann left\n');
    expect(await appDb.entities.get('ann')).toBeUndefined();
  });
});
