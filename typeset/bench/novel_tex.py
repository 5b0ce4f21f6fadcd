#!/usr/bin/env python3
"""Writes the generated novel (novel.json) as a LaTeX book for the benchmark's
pdfTeX comparison: the same text, parts, chapters, scene breaks and runs on a
6 x 9 in page with contents, in Times (texlive-fonts-recommended).

usage: novel_tex.py NOVEL.json OUT.tex
"""
import json
import sys

SPECIAL = {
    "\\": r"\textbackslash{}",
    "{": r"\{",
    "}": r"\}",
    "$": r"\$",
    "&": r"\&",
    "#": r"\#",
    "%": r"\%",
    "_": r"\_",
    "^": r"\^{}",
    "~": r"\~{}",
}


def escape(text):
    return "".join(SPECIAL.get(c, c) for c in text)


def runs(items):
    out = []
    for run in items:
        text = escape(run.get("text", ""))
        if run.get("italic"):
            text = r"\emph{" + text + "}"
        if run.get("bold"):
            text = r"\textbf{" + text + "}"
        out.append(text)
    return "".join(out)


def main(source, target):
    with open(source, encoding="utf-8") as f:
        novel = json.load(f)
    lines = [
        r"\documentclass[11pt]{book}",
        r"\usepackage[T1]{fontenc}",
        r"\usepackage[utf8]{inputenc}",
        r"\usepackage{mathptmx}",
        r"\pdfpagewidth=6in \pdfpageheight=9in",
        r"\paperwidth=6in \paperheight=9in",
        r"\textwidth=4.25in \textheight=7.25in",
        r"\oddsidemargin=-0.125in \evensidemargin=-0.375in \topmargin=-0.5in",
        r"\title{" + escape(novel["title"]) + "}",
        r"\author{" + escape(novel["author"]) + "}",
        r"\begin{document}",
        r"\maketitle",
        r"\tableofcontents",
    ]
    for block in novel["blocks"]:
        kind = block.get("type")
        if kind == "partBreak":
            lines.append(r"\part{" + escape(block.get("text", "")) + "}")
        elif kind == "chapterBreak":
            heading = escape(block.get("heading", ""))
            sub = escape(block.get("subheading", ""))
            lines.append(r"\chapter[" + heading + "]{" + heading + r"\\ \emph{" + sub + "}}")
        elif kind == "sceneBreak":
            lines.append(r"\begin{center}* * *\end{center}")
        elif kind == "paragraph":
            lines.append(runs(block.get("runs", [])) + "\n")
    lines.append(r"\end{document}")
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: novel_tex.py NOVEL.json OUT.tex")
    main(sys.argv[1], sys.argv[2])
