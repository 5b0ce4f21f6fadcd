// Fixtures for the data-layer tests: a fresh database, a small book seeded
// with readable ids, and stored documents built in a line.

import { appDb } from './db';
import { serializeDoc, type DocMark, type DocNode } from '../content/parseDoc';
import type { Chapter, Entity, Part, Project, Scene } from './records';

export async function freshDatabase(): Promise<void> {
  // Deleting closes the handle; leaving auto-open on lets the next operation
  // create the database anew at the current schema.
  await appDb.delete({ disableAutoOpen: false });
}

/** Part id → chapter id → scene ids, in order; ids double as titles. */
export type BookLayout = Record<string, Record<string, string[]>>;

export const BOOK_ID = 'book';
export const SEED_TIME = 1_000;

export async function seedBook(layout: BookLayout, projectId = BOOK_ID): Promise<Project> {
  const project: Project = {
    id: projectId,
    title: 'Book',
    author: '',
    targetWords: 90000,
    createdAt: SEED_TIME,
    updatedAt: SEED_TIME,
  };
  const parts: Part[] = [];
  const chapters: Chapter[] = [];
  const scenes: Scene[] = [];
  Object.entries(layout).forEach(([partId, partChapters], p) => {
    parts.push({ id: partId, projectId, title: partId, order: p, targetWords: 0 });
    Object.entries(partChapters).forEach(([chapterId, sceneIds], c) => {
      chapters.push({ id: chapterId, projectId, partId, title: chapterId, order: c, targetWords: 0, numbered: true });
      sceneIds.forEach((sceneId, s) => {
        scenes.push(sceneRecord(sceneId, chapterId, s, projectId));
      });
    });
  });
  await appDb.projects.add(project);
  await appDb.parts.bulkAdd(parts);
  await appDb.chapters.bulkAdd(chapters);
  await appDb.scenes.bulkAdd(scenes);
  return project;
}

export function sceneRecord(id: string, chapterId: string, order: number, projectId = BOOK_ID): Scene {
  return {
    id,
    projectId,
    chapterId,
    title: id,
    synopsis: '',
    content: '',
    status: 'todo',
    pov: '',
    wordCount: 0,
    order,
    updatedAt: SEED_TIME,
  };
}

/** A character entry with empty fields, stamped at 0; `extra` overrides any member. */
export function entityRecord(id: string, name: string, aliases: string[] = [], extra: Partial<Entity> = {}): Entity {
  return {
    id,
    projectId: BOOK_ID,
    type: 'character',
    name,
    aliases,
    role: '',
    summary: '',
    fields: [],
    relationships: [],
    order: 0,
    createdAt: 0,
    updatedAt: 0,
    ...extra,
  };
}

/** Ids of a chapter's scenes in `order`, with their order numbers. */
export async function scenesOf(chapterId: string): Promise<string[]> {
  const scenes = await appDb.scenes.where('chapterId').equals(chapterId).sortBy('order');
  return scenes.map((s) => `${s.id}@${String(s.order)}`);
}

export async function chaptersOf(partId: string): Promise<string[]> {
  const chapters = await appDb.chapters.where('partId').equals(partId).sortBy('order');
  return chapters.map((c) => `${c.id}@${String(c.order)}`);
}

export function text(value: string, ...marks: DocMark[]): DocNode {
  return marks.length > 0 ? { type: 'text', text: value, marks } : { type: 'text', text: value };
}

export function mention(entityId: string, entityType = 'character'): DocMark {
  return { type: 'mention', attrs: { entityId, entityType } };
}

export const bold: DocMark = { type: 'bold' };

/** A paragraph per argument: a string is one text node, a list is the nodes. */
export function paragraphsDoc(...paragraphs: (string | DocNode[])[]): DocNode {
  return {
    type: 'doc',
    content: paragraphs.map((p): DocNode => {
      const content = typeof p === 'string' ? (p === '' ? [] : [text(p)]) : p;
      return content.length > 0 ? { type: 'paragraph', content } : { type: 'paragraph' };
    }),
  };
}

export function storedDoc(...paragraphs: (string | DocNode[])[]): string {
  return serializeDoc(paragraphsDoc(...paragraphs));
}

/** The value, or a failed test when it is missing. */
export function required<T>(value: T | undefined): T {
  if (value === undefined) throw new Error('expected a value');
  return value;
}
