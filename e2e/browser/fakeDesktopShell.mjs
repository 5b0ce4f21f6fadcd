// The desktop program's shell, answering from memory in the browser, for the
// cases that need it (run in the page through addInitScript): the save dialog
// picks `folder`, folders and files are written without complaint and recorded.
export function installFakeShell(folder) {
  const answers = {
    'plugin:app|name': 'Quillmere',
    'plugin:app|version': '0.9.7',
    'plugin:fs|exists': false,
    'plugin:window|is_fullscreen': false,
    'plugin:event|listen': 1,
    'plugin:dialog|save': folder,
  };
  const written = [];
  Object.defineProperty(globalThis, '__QUILLMERE__', { value: Object.freeze({ desktop: true }) });
  globalThis.__writtenByShell = written;
  globalThis.webkit = {
    messageHandlers: {
      quillmere: {
        postMessage: async ({ cmd, args }) => {
          if (cmd.startsWith('plugin:fs|write') || cmd === 'plugin:fs|mkdir') written.push(args.path);
          return { value: cmd in answers ? answers[cmd] : null, channels: {} };
        },
      },
    },
  };
}
