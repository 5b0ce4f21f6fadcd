// The fixed documents of the preview frames. The book's HTML and stylesheet
// are written into them afterwards, so a change never reloads the frame.
//
// Each has the empty style elements the book's sheets are written into,
// then one fixed sheet that keeps links inert.
//
// The padding of the preview is in rem, not em: raising the body size then
// reflows the text instead of widening the page, as on hardware with a fixed
// screen.

import { INERT_LINKS_CSS } from './useSandboxedFrame';

export const EBOOK_PREVIEW_HTML = [
  `<!doctype html><html><head><meta charset="utf-8"><style></style><style>${INERT_LINKS_CSS}</style></head>`,
  '<body style="margin:0;background:#fff;color:#111">',
  '<div id="book" style="margin:0 auto;padding:2rem 1.5rem 6rem"></div>',
  '</body></html>',
].join('');

export const READER_FRAME_HTML = [
  `<!doctype html><html><head><meta charset="utf-8"><style></style><style></style><style>${INERT_LINKS_CSS}</style></head>`,
  '<body><div id="page"><div id="book"></div></div></body></html>',
].join('');
