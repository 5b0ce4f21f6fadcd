import { describe, expect, it } from 'vitest';

import type { Sheet } from './runTypesetter';
import { guideBoxes, spreadCount, spreadPages } from './sheetGuides';

// 6 × 9 in at 72 pt an inch.
const plain: Sheet = { width: 432, height: 648, trimWidth: 432, trimHeight: 648, inside: 54, outside: 36, top: 54, bottom: 43.2, safeGutter: 27, safeEdge: 18 };
const bleed: Sheet = { ...plain, width: 441, height: 666, safeEdge: 27 };

describe('guideBoxes', () => {
  it('draws no trim without bleed, and puts the gutter on the inner side', () => {
    expect(guideBoxes(plain, true)).toEqual({
      trim: undefined,
      safe: { top: '2.7778%', bottom: '2.7778%', left: '6.2500%', right: '4.1667%' },
      margins: { top: '8.3333%', bottom: '6.6667%', left: '12.5000%', right: '8.3333%' },
    });
    expect(guideBoxes(plain, false)?.margins).toEqual({ top: '8.3333%', bottom: '6.6667%', left: '8.3333%', right: '12.5000%' });
  });

  it('insets trim and safe area from the outer edge by the bleed on a verso', () => {
    const boxes = guideBoxes(bleed, false);
    expect(boxes?.trim).toEqual({ top: '1.3514%', bottom: '1.3514%', left: '2.0408%', right: '0.0000%' });
    expect(boxes?.safe).toEqual({ top: '5.4054%', bottom: '5.4054%', left: '8.1633%', right: '6.1224%' });
    expect(guideBoxes(bleed, true)?.trim?.right).toBe('2.0408%');
  });

  it('gives nothing for a sheet without a size', () => {
    expect(guideBoxes({ ...plain, width: null }, true)).toBeUndefined();
  });
});

describe('spreads', () => {
  it('opens on a recto and ends with an empty page where the book has none', () => {
    expect(spreadCount(4)).toBe(3);
    expect([0, 1, 2].map((s) => spreadPages(s, 4))).toEqual([
      [undefined, 1],
      [2, 3],
      [4, undefined],
    ]);
    expect(spreadCount(5)).toBe(3);
    expect(spreadPages(2, 5)).toEqual([4, 5]);
  });
});
