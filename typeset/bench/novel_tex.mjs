// Writes the generated novel (novel.json) as a LaTeX book for the
// benchmark's pdfTeX comparison: the same text, parts, chapters, scene
// breaks and runs on a 6 x 9 in page with contents, in Times
// (texlive-fonts-recommended).
//
// usage: node novel_tex.mjs NOVEL.json OUT.tex
import { readFileSync, writeFileSync } from 'node:fs';

const SPECIAL = {
  '\\': '\\textbackslash{}',
  '{': '\\{',
  '}': '\\}',
  $: '\\$',
  '&': '\\&',
  '#': '\\#',
  '%': '\\%',
  _: '\\_',
  '^': '\\^{}',
  '~': '\\~{}',
};

const escape = (text) => [...text].map((c) => SPECIAL[c] ?? c).join('');

const runs = (items) =>
  items
    .map((run) => {
      let text = escape(run.text ?? '');
      if (run.italic) text = `\\emph{${text}}`;
      if (run.bold) text = `\\textbf{${text}}`;
      return text;
    })
    .join('');

const [source, target] = process.argv.slice(2);
if (!source || !target) {
  console.error('usage: node novel_tex.mjs NOVEL.json OUT.tex');
  process.exit(2);
}
const novel = JSON.parse(readFileSync(source, 'utf8'));
const lines = [
  '\\documentclass[11pt]{book}',
  '\\usepackage[T1]{fontenc}',
  '\\usepackage[utf8]{inputenc}',
  '\\usepackage{mathptmx}',
  '\\pdfpagewidth=6in \\pdfpageheight=9in',
  '\\paperwidth=6in \\paperheight=9in',
  '\\textwidth=4.25in \\textheight=7.25in',
  '\\oddsidemargin=-0.125in \\evensidemargin=-0.375in \\topmargin=-0.5in',
  `\\title{${escape(novel.title)}}`,
  `\\author{${escape(novel.author)}}`,
  '\\begin{document}',
  '\\maketitle',
  '\\tableofcontents',
];
for (const block of novel.blocks) {
  if (block.type === 'partBreak') {
    lines.push(`\\part{${escape(block.text ?? '')}}`);
  } else if (block.type === 'chapterBreak') {
    const heading = escape(block.heading ?? '');
    lines.push(`\\chapter[${heading}]{${heading}\\\\ \\emph{${escape(block.subheading ?? '')}}}`);
  } else if (block.type === 'sceneBreak') {
    lines.push('\\begin{center}* * *\\end{center}');
  } else if (block.type === 'paragraph') {
    lines.push(`${runs(block.runs ?? [])}\n`);
  }
}
lines.push('\\end{document}');
writeFileSync(target, `${lines.join('\n')}\n`);
