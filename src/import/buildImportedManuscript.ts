// Groups a classified manuscript into parts, chapters, scenes and matter
// pages. Nothing the author wrote is dropped: prose no chapter heading claims
// opens the next chapter, or one untitled chapter of its own at the end.

import { countWords } from '../data/content/countWords';
import { docPlainText } from '../data/content/plainText';
import type { MatterPosition } from '../data/records/records';
import type { ImportedChapter, ImportedManuscript, ImportedPart, ImportedScene } from '../data/operations/storeImportedManuscript';
import { isNumberedChapter, type ParagraphClassification } from './detectStructure';
import { htmlBlocksToDoc, htmlBlocksToDocNode } from './htmlToDoc';
import type { ImportParagraph } from './importParagraph';

export const NOTES_TITLE = 'Notes';

interface MatterPage {
  title: string;
  blocks: string[];
  position: MatterPosition;
}

function sceneOf(blocks: string[], number: number): ImportedScene {
  const doc = htmlBlocksToDocNode(blocks);
  // Counted as the editor counts, so the first save changes no totals.
  return { title: `Scene ${String(number)}`, content: JSON.stringify(doc), wordCount: countWords(docPlainText(doc)) };
}

export function buildImportedManuscript(
  classes: ParagraphClassification[],
  paragraphs: ImportParagraph[],
  notes: string[] = [],
): ImportedManuscript {
  const book: ImportedManuscript = { title: '', author: '', matter: [], parts: [] };
  let part: ImportedPart | undefined;
  let chapter: ImportedChapter | undefined;
  let blocks: string[] = [];
  let page: MatterPage | undefined;
  let seenChapter = false;
  // Before the first numbered chapter a page is front matter whatever came
  // before it (a prologue, a title page read as a chapter); a book without
  // numbers has its front matter before any chapter.
  const firstNumbered = classes.findIndex((c) => isNumberedChapter(c, paragraphs));
  const positionAt = (i: number): MatterPosition => ((firstNumbered < 0 ? seenChapter : i > firstNumbered) ? 'back' : 'front');
  // Prose that came before any chapter could take it, already cut at scene breaks.
  let unclaimed: string[][] = [];

  const closeScene = () => {
    if (chapter && blocks.length > 0) chapter.scenes.push(sceneOf(blocks, chapter.scenes.length + 1));
    blocks = [];
  };
  const closePage = () => {
    if (page) book.matter.push({ title: page.title, content: htmlBlocksToDoc(page.blocks), position: page.position });
    page = undefined;
  };
  const openChapter = (title: string) => {
    if (!part) {
      part = { title: '', chapters: [] };
      book.parts.push(part);
    }
    chapter = { title, scenes: [] };
    part.chapters.push(chapter);
    seenChapter = true;
    for (const scene of unclaimed.filter((s) => s.length > 0)) { blocks = scene; closeScene(); }
    unclaimed = [];
  };

  classes.forEach((c, i) => {
    const paragraph = paragraphs[i];
    const html = paragraph?.html ?? '';
    const text = paragraph?.text.trim() ?? '';
    switch (c.kind) {
      case 'title': book.title = c.title; break;
      // A line that only leads to the name ("by") names no one itself.
      case 'author': if (c.title !== '') book.author = c.title; break;
      case 'matter':
        // A heading line opens its own page even under the same title, so a second one's words stay.
        if (page?.title !== c.title || c.title === text) {
          closePage();
          page = { title: c.title, blocks: [], position: positionAt(i) };
        }
        if (c.title !== text) page.blocks.push(html);
        break;
      case 'part':
        closeScene();
        closePage();
        chapter = undefined;
        part = { title: c.title, chapters: [] };
        book.parts.push(part);
        break;
      case 'chapter':
        closeScene();
        closePage();
        openChapter(c.title);
        if (c.keepsText === true) blocks.push(html);
        break;
      case 'chapterName': break;
      case 'sceneBreak':
        if (chapter) closeScene();
        else if (!page && unclaimed.at(-1)?.length !== 0) unclaimed.push([]);
        break;
      case 'prose':
        if (text === '') break;
        if (page) page.blocks.push(html);
        else if (chapter) blocks.push(html);
        else if (unclaimed.length === 0) unclaimed.push([html]);
        else unclaimed.at(-1)?.push(html);
        break;
    }
  });

  closeScene();
  closePage();
  if (unclaimed.some((s) => s.length > 0)) openChapter('');
  closeScene();
  for (const p of book.parts) {
    for (const ch of p.chapters) if (ch.scenes.length === 0) ch.scenes.push(sceneOf([], 1));
  }
  if (notes.length > 0) book.matter.push({ title: NOTES_TITLE, content: htmlBlocksToDoc(notes), position: 'back' });
  return book;
}
