// Gives each paragraph of an imported manuscript its part in the book's
// structure, from its layout alone. Six passes, each reading the one before:
// each paragraph by itself, then title and author, then front matter, then
// headings written on two lines, then the parts and matter pages around
// numbered chapters. Between them, passes that read a laid-out page (a Word
// file's): its title page, headings inside scenes, part and matter pages,
// and the subheading under a chapter's heading.

import { HEADING_THRESHOLD, headingScore, headingSignals, isShort, hasSubheading, opensPage, titlePageLines } from './headingSignals';
import { headingLevelOf, type ImportParagraph } from './importParagraph';
import {
  chapterNumberOf,
  isHeadingStyle,
  isMatterTitle,
  isPartWord,
  isSceneBreak,
  isStoryPartName,
  partNumberOf,
  readsAsChapterNumber,
} from './structureVocabulary';

export type ParagraphKind = 'prose' | 'sceneBreak' | 'chapter' | 'chapterName' | 'part' | 'matter' | 'title' | 'author';

export interface ParagraphClassification {
  index: number;
  kind: ParagraphKind;
  /** The heading's text; empty for prose, scene breaks and absorbed lines. */
  title: string;
  /**
   * A chapter opened by a paragraph too long to be its title: the chapter is
   * untitled and the paragraph stays its first prose.
   */
  keepsText?: true;
}

export const FRONT_MATTER_TITLE = 'Front matter';
const SENTENCE_END = /[.!?]$/;
const ENDS_IN_MARK = /[.:\u2014\u2013-]$/;

/** An item of a list: the readers give it as a whole `li` element. */
export function isListItem(paragraph: ImportParagraph | undefined): boolean {
  return paragraph !== undefined && /^<li[\s>]/.test(paragraph.html);
}

/**
 * A number line's title with the name below it. Both stay, so that no word
 * of the manuscript is lost: "Chapter One: The Storm", "1. The Storm".
 */
export function titleWithName(numberTitle: string, name: string): string {
  return ENDS_IN_MARK.test(numberTitle) ? `${numberTitle} ${name}` : `${numberTitle}: ${name}`;
}

function classifyAlone(paragraph: ImportParagraph, next: ImportParagraph | undefined, index: number): ParagraphClassification {
  const text = paragraph.text.trim();
  const as = (kind: ParagraphKind, title = ''): ParagraphClassification => ({ index, kind, title });
  if (text === '') return as('prose');
  // However it is worded ("one", "Prologue", "Part Two"), a list item counts something in the text.
  if (isListItem(paragraph)) return as('prose');
  if (isSceneBreak(text)) return as('sceneBreak');
  if (isStoryPartName(text)) return as('chapter', text);
  if (isMatterTitle(text)) return as('matter', text);
  if (partNumberOf(text) !== undefined) return as('part', text);
  if (headingScore(headingSignals(paragraph, next)) < HEADING_THRESHOLD) return as('prose');
  if (!isShort(text) && !isHeadingStyle(paragraph.styleName)) return { index, kind: 'chapter', title: '', keepsText: true };
  return as('chapter', text);
}

function looksLikeNameLine(text: string): boolean {
  return isShort(text) && !SENTENCE_END.test(text.trim());
}

// A date or a number in brackets names no one.
const HAS_LETTER = /\p{L}/u;
const BY_NAME = /^by\s+(\S[\s\S]*)$/i;

/**
 * The author under the title: a name line right under it, or "by" and a
 * name, in one line or in two, under the title or under lines with no
 * letter in them ("(1814)"), which stay where they are.
 */
function markAuthor(out: ParagraphClassification[], paragraphs: ImportParagraph[]): void {
  const line = (i: number) => paragraphs[i]?.text.trim() ?? '';
  const plain = (i: number) => out[i]?.kind === 'prose' && !isListItem(paragraphs[i]) && line(i) !== '';
  const nameAt = (i: number) => plain(i) && looksLikeNameLine(line(i)) && HAS_LETTER.test(line(i));
  const author = (i: number, title: string) => {
    out[i] = { index: out[i]?.index ?? i, kind: 'author', title };
  };
  // In italics under a title heading, as the Markdown export writes a title
  // page, the line is the author's however it ends ("Ann Lee, Jr.").
  const italic = /^<em>[^<]*<\/em>$/.test(paragraphs[1]?.html ?? '');
  if (italic && headingLevelOf(paragraphs[0]) === 1 && plain(1) && HAS_LETTER.test(line(1)) && !/^by$/i.test(line(1))) {
    author(1, BY_NAME.exec(line(1))?.[1]?.trim() ?? line(1));
    return;
  }
  let at = 1;
  while (plain(at) && !HAS_LETTER.test(line(at))) at += 1;
  if (!nameAt(at)) return;
  const text = line(at);
  if (/^by$/i.test(text)) {
    if (!nameAt(at + 1)) return;
    // The "by" line is the author's too; only the name is kept.
    author(at, '');
    author(at + 1, line(at + 1));
    return;
  }
  const byName = BY_NAME.exec(text);
  if (byName) author(at, (byName[1] ?? '').trim());
  else if (at === 1) author(at, text);
}

/** A chapter's number, the word above one, a part word or a story part's name: the story's own count, never a book's or a page's title. */
function namesStoryPlace(line: string): boolean {
  const text = line.trim();
  return chapterNumberOf(text) !== undefined || /^chapter$/i.test(text) || isPartWord(text) || isStoryPartName(text);
}

/** A chapter headed by its number ("Chapter 1", "XII", "ONE" under "CHAPTER"). */
export function isNumberedChapter(c: ParagraphClassification | undefined, paragraphs: readonly ImportParagraph[]): boolean {
  return c?.kind === 'chapter' && chapterNumberOf(paragraphs[c.index]?.text ?? '') !== undefined;
}

/**
 * A first heading of the top level that heads the book rather than a
 * chapter: it stands over the author's line in italics (which the Markdown
 * reader gives as plain text), or over the first chapter's, matter page's or
 * part's heading with at most a few short lines (the author, a year)
 * between, as a title page is written with or without an author.
 */
function isTitleHeading(classes: ParagraphClassification[], paragraphs: ImportParagraph[], hasChapter: boolean): boolean {
  const [first] = classes;
  const [heading] = paragraphs;
  if (headingLevelOf(heading) !== 1 || heading === undefined || first === undefined) return false;
  if (first.kind === 'prose') return hasChapter;
  if (first.kind !== 'chapter' || first.keepsText === true || namesStoryPlace(heading.text)) return false;
  // Short lines between, at most three, may name the author and the year.
  let at = 1;
  while (at <= 3 && classes[at]?.kind === 'prose' && looksLikeNameLine(paragraphs[at]?.text ?? '') && !isListItem(paragraphs[at])) at += 1;
  if (at === 1 && overNumberedChapter(paragraphs, 0)) {
    // Straight over a numbered chapter, it is the first part's heading when others stand so too.
    return !paragraphs.some((p, i) => i > 0 && headingLevelOf(p) === 1 && overNumberedChapter(paragraphs, i));
  }
  const levelOver = headingLevelOf(paragraphs[at]);
  return levelOver === 2 || classes[at]?.kind === 'part' || (levelOver === 1 && overNumberedChapter(paragraphs, at));
}

/** Whether the heading at `index` stands right over a numbered chapter's heading one level below it. */
function overNumberedChapter(paragraphs: ImportParagraph[], index: number): boolean {
  const level = headingLevelOf(paragraphs[index]);
  const next = paragraphs[index + 1];
  return level !== undefined && headingLevelOf(next) === level + 1 && chapterNumberOf(next?.text ?? '') !== undefined;
}

export function markTitleAndAuthor(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const out = classes.map((c) => ({ ...c }));
  const [first] = out;
  const firstText = paragraphs[0]?.text.trim() ?? '';
  if (!first || firstText === '') return out;
  const hasChapter = out.some((c) => c.kind === 'chapter');
  // The word processor's own Title style says so outright.
  const styledTitle = paragraphs[0]?.styleName?.trim().toLowerCase() === 'title';
  const plainTitle = first.kind === 'prose' && !isListItem(paragraphs[0]) && looksLikeNameLine(firstText) && hasChapter;
  if (!styledTitle && !plainTitle && !isTitleHeading(out, paragraphs, hasChapter)) return out;
  out[0] = { index: first.index, kind: 'title', title: firstText };
  markAuthor(out, paragraphs);
  return out;
}

export function markFrontMatter(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  // A part heading ends it too: prose under a part belongs to its first chapter.
  const first = classes.findIndex((c) => c.kind === 'chapter' || c.kind === 'matter' || c.kind === 'part');
  if (first <= 0) return classes;
  return classes.map((c, i) =>
    i < first && c.kind === 'prose' && (paragraphs[i]?.text.trim() ?? '') !== '' ? { ...c, kind: 'matter', title: FRONT_MATTER_TITLE } : c,
  );
}

/** Whether a line under a number line is that chapter's name. */
export function isChapterNameLine(line: ImportParagraph, numberLine: ImportParagraph): boolean {
  if (isListItem(line)) return false;
  const text = line.text.trim();
  if (text === '' || text.length > 60 || chapterNumberOf(text) !== undefined || /[.!?,;:]$/.test(text)) return false;
  return isHeadingStyle(line.styleName) || line.styleName === numberLine.styleName;
}

/** A heading one level below the heading right above it. */
function isSubheading(line: ImportParagraph, heading: ImportParagraph): boolean {
  const level = headingLevelOf(heading);
  return level !== undefined && headingLevelOf(line) === level + 1 && line.text.trim() !== '' && !isListItem(line);
}

export function joinTwoLineHeadings(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const out = classes.map((c) => ({ ...c }));
  for (let i = 0; i < out.length; i += 1) {
    const current = out[i];
    const paragraph = paragraphs[i];
    if (current?.kind !== 'chapter' || !paragraph) continue;
    const text = paragraph.text.trim();
    const isNumber = chapterNumberOf(text) !== undefined;
    const above = out[i - 1];
    const aboveText = paragraphs[i - 1]?.text.trim() ?? '';
    const wordAbove = /^chapter$/i.test(aboveText) || isPartWord(aboveText);
    if (above && above.kind !== 'chapter' && isNumber && wordAbove && !isListItem(paragraphs[i - 1])) {
      current.title = `${aboveText} ${text}`;
      if (isPartWord(aboveText)) current.kind = 'part';
      out[i - 1] = { index: above.index, kind: 'chapterName', title: '' };
    }
    const below = out[i + 1];
    const next = paragraphs[i + 1];
    if (!isNumber || !below || !next) continue;
    // One level down, right under the number, is the chapter's own title
    // whatever it reads as: the number is the book's count, made again on
    // every export, and the title may itself be "CHAPTER I" of a volume.
    if (isSubheading(next, paragraph)) {
      current.title = next.text.trim();
      out[i + 1] = { index: below.index, kind: 'chapterName', title: '' };
      i += 1;
      continue;
    }
    const nameBelow =
      below.kind === 'chapter' ? chapterNumberOf(next.text) === undefined && !below.keepsText : isChapterNameLine(next, paragraph);
    if (!nameBelow) continue;
    current.title = titleWithName(current.title, next.text.trim());
    out[i + 1] = { index: below.index, kind: 'chapterName', title: '' };
    i += 1;
  }
  return out;
}

/**
 * Where chapters are headed by their numbers, a heading of the same level
 * that is no number, before the first part or numbered chapter or after the
 * last numbered chapter, titles a matter page ("Front matter", "A Note on
 * the Text"): the way a book's front and back matter stand around its
 * chapters, and the way the Markdown export writes them. Story parts
 * ("Prologue") stay chapters.
 */
export function markMatterHeadings(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const numbered = (c: ParagraphClassification) => isNumberedChapter(c, paragraphs);
  const firstNumber = classes.findIndex(numbered);
  if (firstNumber < 0) return classes;
  const level = headingLevelOf(paragraphs[firstNumber]);
  if (level === undefined) return classes;
  const bodyStart = classes.findIndex((c) => c.kind === 'part' || numbered(c));
  const bodyEnd = classes.findLastIndex(numbered);
  return classes.map((c, i) => {
    const paragraph = paragraphs[i];
    if (c.kind !== 'chapter' || c.keepsText === true || (i >= bodyStart && i <= bodyEnd) || !paragraph) return c;
    if (headingLevelOf(paragraph) !== level || namesStoryPlace(paragraph.text)) return c;
    return { ...c, kind: 'matter', title: paragraph.text.trim() };
  });
}

/**
 * A heading right over a numbered chapter's heading one level below it is a
 * part's, whatever its name ("The Sea", "Part One: The Sea"), as parts stand
 * over their chapters in a book's own export.
 */
export function markPartHeadings(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  return classes.map((c, i) => {
    const paragraph = paragraphs[i];
    const below = classes[i + 1];
    if (c.kind !== 'chapter' || c.keepsText === true || !paragraph || below?.kind !== 'chapter') return c;
    if (!overNumberedChapter(paragraphs, i) || namesStoryPlace(paragraph.text)) return c;
    return { ...c, kind: 'part', title: paragraph.text.trim() };
  });
}

/** A heading by its look alone (bold, centred, capitals), neither styled as one nor worded as a piece of the story. */
function headingByLook(c: ParagraphClassification | undefined, paragraph: ImportParagraph | undefined): boolean {
  if (c?.kind !== 'chapter' || c.keepsText === true || !paragraph) return false;
  return !isHeadingStyle(paragraph.styleName) && headingLevelOf(paragraph) === undefined && !namesStoryPlace(paragraph.text);
}

/**
 * A byline under a title by its look: one short name line that is not bold
 * and stays on the title's page. Centred in capitals it reads as a heading
 * on its own, so it may be either.
 */
function isByline(c: ParagraphClassification | undefined, paragraph: ImportParagraph | undefined): boolean {
  if (!paragraph || paragraph.bold || paragraph.pageBreakBefore || isListItem(paragraph)) return false;
  const text = paragraph.text.trim();
  return looksLikeNameLine(text) && HAS_LETTER.test(text) && (c?.kind === 'prose' || headingByLook(c, paragraph));
}

/** The heading of a chapter, part or matter page, such as a title page stands over. */
function opensPiece(c: ParagraphClassification | undefined): boolean {
  return c?.kind === 'part' || c?.kind === 'matter' || (c?.kind === 'chapter' && c.keepsText !== true);
}

/**
 * A title page without a page break under it: the first line, a heading by
 * its look alone, and at most a byline, straight over the first chapter's,
 * part's or matter page's heading. A line of prose between, or a title
 * worded as a chapter, and it is no title page. Its lines, or 0.
 */
function titleOverHeading(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): 0 | 1 | 2 {
  // A first line that opens a page of its own heads a part's page (see `isPartPage`).
  if (paragraphs[0]?.pageBreakBefore === true || !headingByLook(classes[0], paragraphs[0])) return 0;
  if (isByline(classes[1], paragraphs[1]) && opensPiece(classes[2])) return 2;
  if (!opensPiece(classes[1])) return 0;
  // Straight over a numbered chapter it is the first part's heading when later headings stand so too.
  const standsOverNumber = (i: number) => headingByLook(classes[i], paragraphs[i]) && isNumberedChapter(classes[i + 1], paragraphs);
  return classes.some((_c, i) => i > 1 && standsOverNumber(i)) ? 0 : 1;
}

/**
 * A title page gives the title and, from the line under it, the author,
 * whatever either looks like on its own: a bold centred title reads as a
 * heading. It is the first page (see `titlePageLines`), or the top of the
 * first heading's page (see `titleOverHeading`).
 */
export function markTitlePage(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const onItsPage = titlePageLines(paragraphs);
  const lines = onItsPage === 0 ? titleOverHeading(classes, paragraphs) : onItsPage;
  const [first, second] = classes;
  if (lines === 0 || !first) return classes;
  // A title alone on the first page looks like a part's page: where later
  // parts open so, and a chapter follows it straight away, it is the first.
  const laterParts = classes.some((_c, i) => i > 1 && isPartPage(classes, paragraphs, i));
  if (onItsPage === 1 && laterParts && !isPartPage(classes, paragraphs, 1)) return classes;
  const out = classes.map((c) => ({ ...c }));
  out[0] = { index: first.index, kind: 'title', title: paragraphs[0]?.text.trim() ?? '' };
  if (lines === 2 && second) {
    const byline = paragraphs[1]?.text.trim() ?? '';
    const name = BY_NAME.exec(byline)?.[1]?.trim() ?? byline;
    out[1] = HAS_LETTER.test(name) && !/^by$/i.test(name) ? { index: second.index, kind: 'author', title: name } : { index: second.index, kind: 'prose', title: '' };
  }
  return out;
}

/** A heading alone on its page, the next page opening with a chapter; a chapter is never only its heading. */
function isPartPage(classes: ParagraphClassification[], paragraphs: ImportParagraph[], i: number): boolean {
  const text = paragraphs[i]?.text.trim() ?? '';
  const alone = opensPage(paragraphs, i) && paragraphs[i + 1]?.pageBreakBefore === true && classes[i + 1]?.kind === 'chapter';
  const named = chapterNumberOf(text) !== undefined || isStoryPartName(text);
  const c = classes[i];
  return c?.kind === 'chapter' && c.keepsText !== true && alone && !named;
}

/** A part page (see `isPartPage`) heads a part, however it is worded. */
export function markPartPages(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  return classes.map((c, i) => (isPartPage(classes, paragraphs, i) ? { index: c.index, kind: 'part', title: c.title } : c));
}

/**
 * Where every chapter headed by its number opens a page, a bold line that
 * does not, and is neither styled as a heading nor worded as one, is a
 * heading inside a scene, not a chapter of its own.
 */
export function markHeadingsInScenes(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const text = (i: number) => paragraphs[i]?.text.trim() ?? '';
  const numbered = classes.flatMap((c, i) => (isNumberedChapter(c, paragraphs) ? [i] : []));
  if (numbered.length === 0 || numbered.some((i) => !opensPage(paragraphs, i))) return classes;
  // Above the first page a chapter opens there is no scene yet: a heading there heads a page of the front matter.
  const firstPage = classes.findIndex((c, i) => c.kind === 'chapter' && opensPage(paragraphs, i));
  return classes.map((c, i) => {
    const paragraph = paragraphs[i];
    if (c.kind !== 'chapter' || c.keepsText === true || !paragraph || i < firstPage || opensPage(paragraphs, i) || !paragraph.bold) return c;
    if (isHeadingStyle(paragraph.styleName) || readsAsChapterNumber(text(i)) || isStoryPartName(text(i))) return c;
    return { index: c.index, kind: 'prose', title: '' };
  });
}

/** Two headings set alike: the same style, level, alignment and boldness. */
function laidOutAlike(a: ImportParagraph | undefined, b: ImportParagraph | undefined): boolean {
  if (!a || !b) return false;
  return a.styleName === b.styleName && headingLevelOf(a) === headingLevelOf(b) && a.alignment === b.alignment && a.bold === b.bold;
}

/**
 * Where chapters are headed by their numbers, a heading that opens a page
 * before the first of them or after the last, and is neither a number nor a
 * story part ("Prologue"), heads a matter page: a word processor lays out a
 * dedication or an afterword as it lays out a chapter. Before the first, a
 * heading set as that chapter's is heads one whether or not either opens a
 * page, as a manuscript typed without page breaks has it. Without a numbered
 * chapter every heading stays a chapter.
 */
export function markMatterPages(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const text = (i: number) => paragraphs[i]?.text.trim() ?? '';
  const numbered = classes.flatMap((c, i) => (isNumberedChapter(c, paragraphs) ? [i] : []));
  const first = numbered[0];
  const last = numbered.at(-1);
  if (first === undefined || last === undefined) return classes;
  // Set alike, a heading heads a page only while no chapter stands above it
  // (under a prologue it heads a stretch of its text), and never as the
  // book's first line, which no title page took.
  let aboveAnyChapter = true;
  return classes.map((c, i) => {
    if (c.kind !== 'chapter' || (i >= first && i <= last)) return c;
    const alike = aboveAnyChapter && i > 0 && i < first && laidOutAlike(paragraphs[i], paragraphs[first]);
    const headsPage = c.keepsText !== true && !isStoryPartName(text(i)) && (paragraphs[i]?.pageBreakBefore === true || alike);
    if (!headsPage) aboveAnyChapter = false;
    return headsPage ? { index: c.index, kind: 'matter', title: c.title } : c;
  });
}

/**
 * The subheading under a numbered chapter's heading (see `hasSubheading`)
 * is that chapter's name whatever it reads as: "Chapter 19" over "CHAPTER I"
 * is one chapter. Where the number is the chapter's place among the
 * numbered chapters, it is the numbering a manuscript export writes from
 * that place again, and the subheading alone is the chapter's own title.
 */
export function joinSubheadings(classes: ParagraphClassification[], paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const out = classes.map((c) => ({ ...c }));
  let place = 0;
  for (let i = 0; i < out.length; i += 1) {
    const current = out[i];
    const heading = paragraphs[i];
    const number = heading ? chapterNumberOf(heading.text) : undefined;
    if (current?.kind !== 'chapter' || !heading || number === undefined) continue;
    place += 1;
    const below = out[i + 1];
    const line = paragraphs[i + 1];
    if (!below || !line || below.kind === 'title' || below.kind === 'author' || !hasSubheading(paragraphs, i)) continue;
    // A subheading read as a chapter keeps the name line the two-line pass gave it.
    const name = below.kind === 'chapter' && below.title !== '' ? below.title : line.text.trim();
    // A name line the two-line pass joined is in the title already.
    if (number === place) current.title = name;
    else if (below.kind !== 'chapterName') current.title = titleWithName(current.title, name);
    out[i + 1] = { index: below.index, kind: 'chapterName', title: '' };
    i += 1;
  }
  return out;
}

/**
 * Under a bold centred heading that opens a page, a name line is centred
 * too: a line under it that is not is the chapter's first paragraph, which
 * the two-line pass (whose classes are `joined`, those it read `before`)
 * must not take into the title.
 */
export function keepFirstParagraphs(
  joined: ParagraphClassification[],
  before: ParagraphClassification[],
  paragraphs: ImportParagraph[],
): ParagraphClassification[] {
  const out = joined.map((c) => ({ ...c }));
  for (let i = 0; i + 1 < out.length; i += 1) {
    const current = out[i];
    const heading = paragraphs[i];
    const line = paragraphs[i + 1];
    const was = before[i + 1];
    if (current?.kind !== 'chapter' || out[i + 1]?.kind !== 'chapterName' || !was || was.kind === 'chapterName' || !heading || !line) continue;
    const pageHeading = opensPage(paragraphs, i) && heading.bold && heading.alignment === 'center';
    if (!pageHeading || line.alignment === 'center' || isHeadingStyle(line.styleName)) continue;
    // The word above a number stays in the title.
    const wordAbove = out[i - 1]?.kind === 'chapterName' && before[i - 1]?.kind !== 'chapterName';
    const text = heading.text.trim();
    current.title = wordAbove ? `${paragraphs[i - 1]?.text.trim() ?? ''} ${text}` : text;
    out[i + 1] = { ...was };
  }
  return out;
}

export function detectStructure(paragraphs: ImportParagraph[]): ParagraphClassification[] {
  const alone = paragraphs.map((p, i) => classifyAlone(p, paragraphs[i + 1], i));
  const titled = markTitlePage(markTitleAndAuthor(alone, paragraphs), paragraphs);
  const pages = markMatterPages(markPartPages(markHeadingsInScenes(titled, paragraphs), paragraphs), paragraphs);
  const front = markFrontMatter(pages, paragraphs);
  const headings = joinSubheadings(keepFirstParagraphs(joinTwoLineHeadings(front, paragraphs), front, paragraphs), paragraphs);
  return markMatterHeadings(markPartHeadings(headings, paragraphs), paragraphs);
}
