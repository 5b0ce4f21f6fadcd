// The book document as Markdown, for the author's own use and for readers
// that take plain text.

import type { Block, BookDocument, Run } from './bookDocument';

function escapeMarkdown(text: string): string {
  return text.replace(/[*_`]/g, '\\$&');
}

// An address with white space or parentheses would end the link early, so
// it goes between angle brackets, inside which only < and > need encoding.
function linkTarget(href: string): string {
  if (!/[\s()]/.test(href)) return href;
  return `<${href.replaceAll('<', '%3C').replaceAll('>', '%3E')}>`;
}

function runMarkdown(run: Run): string {
  if (run.break === true) return '  \n';
  let text = escapeMarkdown(run.text);
  if (run.strike === true) text = `~~${text}~~`;
  if (run.italic === true) text = `*${text}*`;
  if (run.bold === true) text = `**${text}**`;
  if (run.href !== undefined) text = `[${text}](${linkTarget(run.href)})`;
  return text;
}

export function runsMarkdown(runs: readonly Run[]): string {
  return runs.map(runMarkdown).join('');
}

function blockMarkdown(block: Block): string {
  switch (block.type) {
    case 'titlePage':
      return block.author === '' ? `# ${block.title}\n` : `# ${block.title}\n\n*${block.author}*\n`;
    case 'partBreak':
      return `# ${block.text}`;
    case 'matterBreak':
      return `## ${block.title}`;
    case 'chapterBreak':
      return block.subheading === '' ? `## ${block.heading}` : `## ${block.heading}\n\n### ${block.subheading}`;
    case 'sceneBreak':
      return block.text;
    case 'paragraph':
      return runsMarkdown(block.runs);
    case 'heading':
      return `${'#'.repeat(Math.min(6, block.level + 2))} ${runsMarkdown(block.runs)}`;
    case 'quote':
      return block.paragraphs.map((paragraph) => `> ${runsMarkdown(paragraph.runs)}`).join('\n>\n');
    case 'verse':
      return block.lines.map(runsMarkdown).join('  \n');
    case 'list':
      return block.items.map((item) => `${block.ordered ? '1.' : '-'} ${runsMarkdown(item)}`).join('\n');
    case 'image':
      return `![${escapeMarkdown(block.alt)}](images/${block.name})`;
  }
}

export function documentToMarkdown(document: BookDocument): string {
  const text = document.blocks.map(blockMarkdown).join('\n\n').replace(/\n{3,}/g, '\n\n').trim();
  return `${text}\n`;
}
