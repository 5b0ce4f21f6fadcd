// The content security policy of the interface. The entry page carries it
// in its head (tools/contentSecurityPolicy.ts puts it there) and the shell
// sends it as a header with every embedded file (shell/include/shell/
// origins.hpp, which a test holds equal to the built policy). The reader and
// ebook previews are frames made from text (srcdoc), which keep to the
// policy of the page that made them.
//
// A project may come from someone else, and a value in it may end up in a
// style or an address; the policy makes sure that even then nothing is
// fetched from anywhere but the program itself. Scripts come only from the
// program; styles from the program and the page's own style elements and
// attributes (the editor aligns paragraphs with a style attribute, the
// previews write the book's sheet into a style element); pictures from the
// program, blob: and data: addresses; no remote origin at all.
//
// The development build loads the interface from the Vite server, whose
// page starts with an inline script (React's refresh) and keeps a socket
// open to it; it calls the program on its own scheme. It allows that and
// nothing more.

/** The scheme and host of the program's own pages, where the development page sends its calls. */
const APP_ORIGIN = 'quillmere://localhost';
const DEV_SERVERS = ['localhost:5173', '127.0.0.1:5173'];

/** `build` for everything the program serves, `serve` for the development server's page. */
export type PolicyMode = 'build' | 'serve';

export function contentSecurityPolicy(mode: PolicyMode): string {
  const dev = mode === 'serve';
  const directives: [string, ...string[]][] = [
    ['default-src', "'self'"],
    ['script-src', "'self'", ...(dev ? ["'unsafe-inline'"] : [])],
    ['style-src', "'self'", "'unsafe-inline'"],
    ['img-src', "'self'", 'blob:', 'data:'],
    ['font-src', "'self'", 'data:'],
    ['connect-src', "'self'", 'blob:', 'data:', ...(dev ? [APP_ORIGIN, ...DEV_SERVERS.map((host) => `ws://${host}`)] : [])],
    ['media-src', "'self'", 'blob:', 'data:'],
    ['worker-src', "'self'", 'blob:'],
    ['frame-src', "'self'", 'blob:'],
    ['object-src', "'none'"],
    ['base-uri', "'none'"],
    ['form-action', "'none'"],
  ];
  return directives.map((words) => words.join(' ')).join('; ');
}
