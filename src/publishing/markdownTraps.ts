// Test support: lines of prose, one per paragraph as an author might type
// them, that hold what Markdown takes as markup: marks that open a block at
// the start of a line, marks that mean something anywhere, white space at
// the ends, backslashes and references of the author's own.

export const MARKDOWN_TRAP_LINES: readonly string[] = [
  '1990. A year of change.',
  '2) A second thought.',
  '- Not a list.',
  '+ Nor this.',
  '* Nor this one.',
  '> Not a quotation.',
  '# Not a heading.',
  '---',
  '===',
  '_ _ _',
  '    Four spaces of indent.',
  '  Two spaces, and two at the end.  ',
  '\tA tab first.',
  '[ref]: http://example.com/',
  'See [x](http://x) and ![no picture](x.png) and <http://x.org>.',
  '&copy; 2026 &#169; &amp; AT&T',
  '<script>alert(1)</script>',
  '<div>Raw</div>',
  'Łódź & <Nights>',
  'Back\\slash, C:\\Users\\ann, a_b*c`d~e, **not bold** and `not code`',
  '```',
  '~~~',
  'Ends with a hash #',
  'Emphasis *in stars* and _underscores_ and ~~struck~~',
];
