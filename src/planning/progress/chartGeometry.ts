// The word chart's bars, in the units of a 312 × 114 drawing that is scaled
// to the panel's width. Words written stand on a baseline at 84; words cut
// hang below it, on a shorter scale of 30, so a bad day does not dwarf the
// rest. Every bar is at least 2 units tall, so a quiet day still shows.

export const CHART_WIDTH = 312;
export const CHART_HEIGHT = 114;
export const BASELINE_Y = 84;
const GAP = 3;
const UP = 84;
const DOWN = 30;
const MIN_BAR = 2;

export type BarTone = 'up' | 'down' | 'zero';

export interface ChartBar {
  x: number;
  y: number;
  width: number;
  height: number;
  tone: BarTone;
}

export function chartBars(words: readonly number[]): ChartBar[] {
  const n = words.length;
  if (n === 0) return [];
  const width = Math.max(2, (CHART_WIDTH - GAP * (n - 1)) / n);
  const scale = Math.max(1, ...words.map((w) => Math.abs(w)));
  return words.map((w, i) => {
    const x = i * (width + GAP);
    if (w > 0) {
      const height = Math.max(MIN_BAR, (w / scale) * UP);
      return { x, y: BASELINE_Y - height, width, height, tone: 'up' };
    }
    if (w < 0) return { x, y: BASELINE_Y, width, height: Math.max(MIN_BAR, (-w / scale) * DOWN), tone: 'down' };
    return { x, y: BASELINE_Y - MIN_BAR, width, height: MIN_BAR, tone: 'zero' };
  });
}
