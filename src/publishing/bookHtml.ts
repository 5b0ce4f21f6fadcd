// The book document as HTML sections for the ebook and its preview.
//
// Every text and attribute goes through `escapeHtml`, which also drops
// characters XML does not allow, because the same HTML becomes the XHTML
// files of the EPUB, where one stray control character makes a file
// unreadable.

import type { Block, BookDocument, Run } from './bookDocument';
import { ornamentGlyph } from '../data/design/bookFonts';
import { bookStylesheet } from './bookStylesheet';
import { displayTitleStyle, titlePageFit } from './displayTitleFit';
import type { Look } from '../data/design/look';
import { smartenRuns, smartenText } from './smartPunctuation';
import { escapeXml } from './xmlText';

export type SectionKind = 'titlepage' | 'frontmatter' | 'part' | 'chapter' | 'backmatter';

export interface BookSection {
  id: string;
  title: string;
  html: string;
  kind: SectionKind;
}

export interface BookHtml {
  css: string;
  sections: BookSection[];
}

// Readers list sections by title, and an empty entry cannot be chosen.
const FALLBACK_TITLES: Record<SectionKind, string> = {
  titlepage: 'Untitled',
  frontmatter: 'Untitled page',
  part: 'Untitled part',
  chapter: 'Untitled chapter',
  backmatter: 'Untitled page',
};

export const escapeHtml = escapeXml;

function linkAddress(href: string): string {
  try {
    return new URL(href).href;
  } catch {
    return href;
  }
}

export function runHtml(run: Run): string {
  if (run.break === true) return '<br/>';
  let html = escapeHtml(run.text);
  if (run.strike === true) html = `<s>${html}</s>`;
  if (run.italic === true) html = `<em>${html}</em>`;
  if (run.bold === true) html = `<strong>${html}</strong>`;
  if (run.href !== undefined) html = `<a href="${escapeHtml(linkAddress(run.href))}">${html}</a>`;
  return html;
}

const runsHtml = (runs: readonly Run[]) => runs.map(runHtml).join('');
const OPENING_MARKS = new Set(['"', "'", '\u2018', '\u201C', '\u201A', '\u201E', '\u00AB', '\u2039']);
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const GRAPHEMES = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

/** The initial of a chapter's first paragraph, with any opening quotation marks before it. */
export function splitDropCap(runs: readonly Run[]): { cap: string; rest: Run[] } | null {
  const at = runs.findIndex((run) => run.text.trim() !== '');
  const run = runs[at];
  if (!run) return null;
  // By grapheme, so a letter keeps its combining accents.
  const chars = Array.from(GRAPHEMES.segment(run.text), (part) => part.segment);
  const letter = chars.findIndex((char) => LETTER_OR_DIGIT.test(char));
  if (letter < 0 || !chars.slice(0, letter).every((char) => OPENING_MARKS.has(char))) return null;
  const cap = chars.slice(0, letter + 1).join('');
  const remainder = chars.slice(letter + 1).join('');
  const rest = [...runs.slice(0, at), ...(remainder === '' ? [] : [{ ...run, text: remainder }]), ...runs.slice(at + 1)];
  return { cap, rest };
}

/**
 * An ornament is drawn, not read: a screen reader would speak ❧ as "floral
 * heart". A decoration is hidden from assistive technology; a scene break is
 * announced as a separator, whose content is never read.
 */
export function ornamentHtml(id: string, className: string, role: 'decoration' | 'separator' = 'decoration'): string {
  const aria = role === 'separator' ? ' role="separator"' : ' aria-hidden="true"';
  // A rule is a separator of its own.
  if (id === 'rule') return `<hr class="${className} ornament-rule"${role === 'separator' ? '' : aria}/>`;
  const glyph = ornamentGlyph(id);
  return glyph === '' ? '' : `<p class="${className}"${aria}>${escapeHtml(glyph)}</p>`;
}

function alignStyle(align: string | undefined): string {
  return align === undefined ? '' : ` style="text-align: ${align}; text-indent: 0"`;
}

/** A matter page's heading keeps the browser's own h2 size; the stylesheet sets none. */
const MATTER_HEADING_EM = 1.5;

const FIGURE_CLASSES = { small: 'figure', half: 'figure', full: 'figure', page: 'figure plate', wrapLeft: 'figure wrap-left', wrapRight: 'figure wrap-right' };
const FIGURE_WIDTHS = { small: '30%', half: '50%', full: '100%', page: '100%', wrapLeft: '35%', wrapRight: '35%' };

export function renderBookSections(document: BookDocument, look: Look): BookHtml {
  const smart = look.smartPunctuation;
  const text = (value: string) => escapeHtml(smart ? smartenText(value, '') : value);
  const plain = (value: string) => (smart ? smartenText(value, '') : value);
  const runs = (value: readonly Run[]) => runsHtml(smart ? smartenRuns(value) : value);
  const sceneOrnament = ornamentHtml(look.sceneBreak.ornament, 'break', 'separator');
  const chapterOrnament = ornamentHtml(look.chapter.ornament, 'chapter-ornament');
  const partOrnament = ornamentHtml(look.part.ornament, 'part-ornament');

  const sections: BookSection[] = [];
  let current: BookSection | undefined;
  const open = (id: string, title: string, kind: SectionKind) => {
    current = { id, title: title.trim() === '' ? FALLBACK_TITLES[kind] : title, html: '', kind };
    sections.push(current);
  };
  const openNumbered = (title: string, kind: SectionKind) => { open(`sec${String(sections.length)}`, title, kind); };
  const add = (html: string) => {
    if (html === '') return;
    if (!current) open('front', plain(document.title), 'frontmatter');
    if (current) current.html += `${html}\n`;
  };

  let opening = false;
  for (const block of document.blocks) {
    const wasOpening = opening;
    opening = block.type === 'chapterBreak';
    renderBlock(block, wasOpening);
  }

  function renderBlock(block: Block, wasOpening: boolean): void {
    switch (block.type) {
      case 'titlePage':
        open('titlepage', plain(document.title), 'titlepage');
        add(`<h1 class="book-title"${titlePageFit(block.title, look)}>${text(block.title)}</h1>`);
        if (block.author !== '') add(`<p class="author">${text(block.author)}</p>`);
        break;
      case 'partBreak':
        openNumbered(plain(block.text), 'part');
        add(`<h1 class="part"${displayTitleStyle(block.text, look.part.fontId, look.part.case, look.part.sizeEm)}>${text(block.text)}</h1>`);
        add(partOrnament);
        break;
      case 'matterBreak':
        openNumbered(plain(block.title), 'frontmatter');
        add(`<h2 class="matter"${displayTitleStyle(block.title, look.chapter.fontId, look.chapter.case, MATTER_HEADING_EM)}>${text(block.title)}</h2>`);
        break;
      case 'chapterBreak':
        openNumbered(plain(block.subheading !== '' ? block.subheading : block.heading), 'chapter');
        if (look.chapter.ornamentPosition === 'above') add(chapterOrnament);
        add(`<h2 class="chapter"${displayTitleStyle(block.heading, look.chapter.fontId, look.chapter.case, look.chapter.sizeEm)}>${text(block.heading)}</h2>`);
        if (block.subheading !== '') add(`<p class="chapter-sub">${text(block.subheading)}</p>`);
        if (look.chapter.ornamentPosition !== 'above') add(chapterOrnament);
        break;
      case 'sceneBreak':
        add(sceneOrnament !== '' ? sceneOrnament : '<p class="break" role="separator">&#160;</p>');
        break;
      case 'paragraph': {
        if (!wasOpening) {
          add(`<p${alignStyle(block.align)}>${runs(block.runs)}</p>`);
          break;
        }
        const smartRuns = smart ? smartenRuns(block.runs) : block.runs;
        const split = look.chapter.dropCap !== 'none' ? splitDropCap(smartRuns) : null;
        const content = split ? `<span class="initial">${escapeHtml(split.cap)}</span>${runsHtml(split.rest)}` : runsHtml(smartRuns);
        add(`<p class="opening">${content}</p>`);
        break;
      }
      case 'heading': {
        // HTML has only h1 to h6.
        const tag = `h${String(Math.min(6, Math.max(1, block.level)))}`;
        add(`<${tag}>${runs(block.runs)}</${tag}>`);
        break;
      }
      case 'quote':
        add(`<blockquote>${block.paragraphs.map((p) => `<p${alignStyle(p.align)}>${runs(p.runs)}</p>`).join('')}</blockquote>`);
        break;
      case 'verse':
        add(`<p class="verse">${block.lines.map(runs).join('<br/>')}</p>`);
        break;
      case 'list': {
        const tag = block.ordered ? 'ol' : 'ul';
        add(`<${tag}>${block.items.map((item) => `<li>${runs(item)}</li>`).join('')}</${tag}>`);
        break;
      }
      case 'image':
        add(`<div class="${FIGURE_CLASSES[block.placement]}"><img src="images/${escapeHtml(block.name)}" alt="${escapeHtml(block.alt)}" style="width: ${FIGURE_WIDTHS[block.placement]}"/></div>`);
        break;
    }
  }

  const lastChapter = sections.findLastIndex((section) => section.kind === 'chapter');
  sections.forEach((section, index) => {
    if (section.kind === 'frontmatter' && index > lastChapter && lastChapter >= 0) section.kind = 'backmatter';
  });
  return { css: bookStylesheet(look), sections };
}
