// The manuscript, its matter pages and a set of compile settings become the
// one book document every export and both formatted editions start from.
//
// Chapter numbers count only numbered chapters that reach the book: a
// prologue left unnumbered, a chapter left out or one whose scenes are all
// skipped or empty does not move the count.

import { isMatterIncluded, matterKind } from '../data/operations/matterKind';
import { hasRealParts } from '../data/operations/outline';
import type { Manuscript, ManuscriptChapter, MatterItem } from '../data/records/records';
import { runsText, type Block, type BookDocument } from './bookDocument';
import type { CompileSettings } from '../data/design/compileSettings';
import { contentBlocks } from './contentBlocks';
import { chapterNumbering, fillTemplate, repeatsHeading } from './numbering';
import { stripInvalidXmlChars as clean } from './xmlText';

function blockText(block: Block): string {
  switch (block.type) {
    case 'paragraph':
    case 'heading':
      return runsText(block.runs);
    case 'list':
      return block.items.map(runsText).join(' ');
    case 'quote':
      return block.paragraphs.map((p) => runsText(p.runs)).join(' ');
    case 'verse':
      return block.lines.map(runsText).join(' ');
    default:
      return '';
  }
}

/** Words of the prose; headings of chapters and parts, scene breaks and pictures are not words. */
export function countBlockWords(blocks: readonly Block[]): number {
  let words = 0;
  for (const block of blocks) {
    const text = blockText(block).trim();
    if (text !== '') words += text.split(/\s+/).length;
  }
  return words;
}

// Views compile again after every autosave, which reloads every scene while
// only one has changed: the blocks of unchanged content are taken from here.
// Blocks are never changed after they are made, so they can be shared.
const CACHE_LIMIT = 5000;
const blockCache = new Map<string, Block[]>();

function cachedContentBlocks(content: string, separator: string): Block[] {
  const key = `${separator}\u0000${content}`;
  let blocks = blockCache.get(key);
  if (!blocks) {
    if (blockCache.size >= CACHE_LIMIT) blockCache.clear();
    blocks = contentBlocks(content, separator);
    blockCache.set(key, blocks);
  }
  return blocks;
}

function matterBlocks(matter: readonly MatterItem[], position: 'front' | 'back', settings: CompileSettings): Block[] {
  const blocks: Block[] = [];
  for (const page of matter) {
    if (page.position !== position || !isMatterIncluded(page, settings.target)) continue;
    blocks.push({ type: 'matterBreak', title: clean(page.title), kind: matterKind(page) ?? null });
    blocks.push(...cachedContentBlocks(page.content, settings.sceneSeparator));
  }
  return blocks;
}

/** The chapter's scenes as blocks with breaks between them, and how many scenes gave blocks. */
function chapterBody(chapter: ManuscriptChapter, settings: CompileSettings): { blocks: Block[]; scenes: number } {
  const blocks: Block[] = [];
  let scenes = 0;
  for (const scene of chapter.scenes) {
    if (settings.skipStatuses.includes(scene.status)) continue;
    let sceneBlocks: Block[];
    if (settings.useSynopses) {
      const synopsis = clean(scene.synopsis).trim();
      sceneBlocks = [{ type: 'paragraph', runs: [{ text: synopsis !== '' ? synopsis : `[no synopsis for "${clean(scene.title)}"]` }] }];
    } else {
      sceneBlocks = cachedContentBlocks(scene.content, settings.sceneSeparator);
    }
    if (sceneBlocks.length === 0) continue;
    if (scenes > 0 && settings.sceneSeparator !== '') blocks.push({ type: 'sceneBreak', text: settings.sceneSeparator });
    blocks.push(...sceneBlocks);
    scenes += 1;
  }
  return { blocks, scenes };
}

export function buildDocument(manuscript: Manuscript, settings: CompileSettings, matter: readonly MatterItem[] = []): BookDocument {
  const title = clean(manuscript.project.title);
  const author = clean(manuscript.project.author);
  const blocks: Block[] = [];
  if (settings.titlePage) blocks.push({ type: 'titlePage', title, author });
  blocks.push(...matterBlocks(matter, 'front', settings));

  const bodyStart = blocks.length;
  const realParts = hasRealParts(manuscript.parts);
  const excluded = new Set(settings.excludedChapterIds);
  let number = 0;
  let sceneCount = 0;
  let chapterCount = 0;
  for (const part of manuscript.parts) {
    const chapters = part.chapters.filter((chapter) => !excluded.has(chapter.id));
    if (chapters.length === 0) continue;
    if (realParts && part.title !== '') {
      blocks.push({ type: 'partBreak', text: fillTemplate(settings.partHeading, { title: clean(part.title) }) });
    }
    for (const chapter of chapters) {
      const body = chapterBody(chapter, settings);
      if (body.scenes === 0) continue;
      sceneCount += body.scenes;
      chapterCount += 1;
      const chapterTitle = clean(chapter.title);
      let heading = chapterTitle;
      let subheading = '';
      if (chapter.numbered) {
        number += 1;
        const values = { ...chapterNumbering(number), title: chapterTitle, part: clean(part.title) };
        heading = fillTemplate(settings.chapterHeading, values);
        subheading = fillTemplate(settings.chapterSubheading, values);
        // A title that is only the heading again would print it twice.
        if (repeatsHeading(heading, subheading, number)) subheading = '';
      }
      blocks.push(
        chapter.print === undefined
          ? { type: 'chapterBreak', id: chapter.id, heading, subheading }
          : { type: 'chapterBreak', id: chapter.id, overrides: chapter.print, heading, subheading },
      );
      blocks.push(...body.blocks);
    }
  }
  const wordCount = countBlockWords(blocks.slice(bodyStart));
  blocks.push(...matterBlocks(matter, 'back', settings));
  return { title, author, blocks, wordCount, sceneCount, chapterCount };
}

function imageBlocks(document: BookDocument) {
  return document.blocks.filter((block) => block.type === 'image');
}

/** Distinct picture names in order of first appearance. */
export function imageNames(document: BookDocument): string[] {
  return [...new Set(imageBlocks(document).map((block) => block.name))];
}

/** Distinct names of pictures with no description. */
export function undescribedImages(document: BookDocument): string[] {
  return [...new Set(imageBlocks(document).filter((block) => block.alt.trim() === '').map((block) => block.name))];
}
