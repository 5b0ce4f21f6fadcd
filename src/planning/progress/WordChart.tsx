import type { DayWords } from '../../data/operations/wordHistory';
import { BASELINE_Y, CHART_HEIGHT, CHART_WIDTH, chartBars, type BarTone } from './chartGeometry';
import { chartDateLabel } from './progressRows';

const FILL: Readonly<Record<BarTone, string>> = {
  up: 'fill-accent',
  down: 'fill-danger',
  zero: 'fill-line',
};

/** Words per day or month as bars; nothing without rows. */
export function WordChart({ entries }: { entries: readonly DayWords[] }) {
  if (entries.length === 0) return null;
  const bars = chartBars(entries.map((e) => e.words));
  return (
    <div className="flex flex-col gap-1">
      <svg
        viewBox={`0 0 ${String(CHART_WIDTH)} ${String(CHART_HEIGHT)}`}
        className="h-auto w-full"
        role="img"
        aria-label={`Words written across the last ${String(entries.length)} entries`}
      >
        <rect x={0} y={BASELINE_Y} width={CHART_WIDTH} height={1} className="fill-line" />
        {bars.map((bar, i) => (
          <rect key={entries[i]?.date ?? i} x={bar.x} y={bar.y} width={bar.width} height={bar.height} rx={1} className={FILL[bar.tone]} />
        ))}
      </svg>
      <div className="flex justify-between text-[11px] text-ink-3">
        <span>{chartDateLabel(entries[0]?.date ?? '')}</span>
        <span>{chartDateLabel(entries.at(-1)?.date ?? '')}</span>
      </div>
    </div>
  );
}
