import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { describe, expect, it } from 'vitest';

import { contentSecurityPolicy } from './contentSecurityPolicy';

/** The policy the shell sends with every embedded file, as its header spells it. */
function shellPolicy(): string {
  const header = readFileSync(join(import.meta.dirname, '../../shell/include/shell/origins.hpp'), 'utf8');
  const declaration = /app_content_security_policy =\s*((?:"[^"]*"\s*)+);/.exec(header);
  if (!declaration?.[1]) throw new Error('no app_content_security_policy in origins.hpp');
  return [...declaration[1].matchAll(/"([^"]*)"/g)].map((m) => m[1]).join('');
}

function directives(policy: string): Map<string, string[]> {
  return new Map(
    policy.split(';').map((d) => {
      const [name = '', ...values] = d.trim().split(/\s+/);
      return [name, values];
    }),
  );
}

describe('the content security policy', () => {
  it('is the same in the entry page and in the shell that serves it', () => {
    expect(shellPolicy()).toBe(contentSecurityPolicy('build'));
  });

  it.each(['build', 'serve'] as const)('names no remote origin in the %s', (mode) => {
    const local = ['blob:', 'data:', ...(mode === 'serve' ? ['quillmere://localhost', 'ws://localhost:5173', 'ws://127.0.0.1:5173'] : [])];
    const policy = directives(contentSecurityPolicy(mode));
    const remote = [...policy.values()].flat().filter((value) => !/^'(self|none|unsafe-inline)'$/.test(value) && !local.includes(value));
    expect(remote).toEqual([]);
    expect(policy.get('script-src')).toEqual(mode === 'build' ? ["'self'"] : ["'self'", "'unsafe-inline'"]);
  });
});
