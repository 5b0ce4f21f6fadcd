// The spelling worker, one for the whole interface.

import { createSpellService, failureOf, type SpellReply, type SpellRequest } from './spellService';

const handle = createSpellService((url) => fetch(url));

self.onmessage = (event: MessageEvent<{ id: number; request: SpellRequest }>) => {
  const { id, request } = event.data;
  handle(request).then(
    (value) => { self.postMessage({ id, ok: true, value } satisfies SpellReply); },
    (error: unknown) => { self.postMessage({ id, ok: false, error: failureOf(error) } satisfies SpellReply); },
  );
};
