import { describe, expect, it } from 'vitest';

import { isAllowedLinkAddress } from './linkAddress';

describe('isAllowedLinkAddress', () => {
  it.each([
    ['https://example.org/page', true],
    ['HTTP://example.org', true],
    ['mailto:ann@example.org', true],
    ['chapter-two.html#start', true],
    ['../notes', true],
    ['javascript:alert(1)', false],
    [' java\tscript:alert(1)', false],
    ['JavaScript:alert(1)', false],
    ['file:///etc/passwd', false],
    ['data:text/html,hi', false],
    ['   ', false],
  ])('%j: %s', (address, allowed) => {
    expect(isAllowedLinkAddress(address)).toBe(allowed);
  });
});
