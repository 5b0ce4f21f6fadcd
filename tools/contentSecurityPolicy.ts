// Puts the interface's content security policy at the top of the entry
// page's head, before anything it governs: the built policy in the build,
// the development server's in `vite` (src/shell/contentSecurityPolicy.ts).

import type { Plugin } from 'vite';

import { contentSecurityPolicy, type PolicyMode } from '../src/shell/contentSecurityPolicy';

/** Puts the policy at the top of the entry page's head. */
export function contentSecurityPolicyMeta(): Plugin {
  let mode: PolicyMode = 'build';
  return {
    name: 'quillmere-content-security-policy',
    configResolved(config) {
      mode = config.command;
    },
    transformIndexHtml: {
      order: 'pre',
      handler: () => [
        {
          tag: 'meta',
          attrs: { 'http-equiv': 'Content-Security-Policy', content: contentSecurityPolicy(mode) },
          injectTo: 'head-prepend',
        },
      ],
    },
  };
}
