import { useMemo, useState } from 'react';

import { findById } from '../../data/operations/selectors';
import { useProjectStore } from '../../data/store/useProjectStore';
import { wordHistorySummary } from '../../data/operations/wordHistory';
import { chartDateLabel, progressRows, type ProgressRange } from './progressRows';
import { WordChart } from './WordChart';

const grouped = new Intl.NumberFormat();

/** One figure under the chart: its label at the left, its value at the right. */
export function StatRow({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex items-center justify-between gap-2 text-xs">
      <span className="text-ink-3">{label}</span>
      <span className="text-ink-1 tabular-nums">{value}</span>
    </div>
  );
}

const RANGES: readonly { range: ProgressRange; label: string }[] = [
  { range: 'days', label: '30 days' },
  { range: 'months', label: '12 months' },
];

/** Words written per day or month, from the project's word history. */
export function ProgressPanel() {
  const projects = useProjectStore((s) => s.projects);
  const currentProjectId = useProjectStore((s) => s.currentProjectId);
  const history = findById(projects, currentProjectId)?.wordHistory;
  const [range, setRange] = useState<ProgressRange>('days');
  const rows = useMemo(() => (history ? progressRows(history, range, new Date()) : []), [history, range]);
  const summary = useMemo(() => wordHistorySummary(rows), [rows]);

  if (!history) return <p className="text-xs text-ink-3">Nothing recorded yet. Writing is counted from today onwards.</p>;
  const days = range === 'days';
  const week = rows.slice(-7).reduce((sum, r) => sum + r.words, 0);
  const best = summary.best;
  return (
    <div className="flex flex-col gap-3">
      <div>
        <p className="flex items-baseline gap-2">
          <span className="text-3xl font-medium text-ink-1 tabular-nums">{grouped.format(rows.at(-1)?.words ?? 0)}</span>
          <span className="text-xs text-ink-3">{days ? 'words today' : 'words this month'}</span>
        </p>
        {days && <p className="text-xs text-ink-2">{grouped.format(week)} this week</p>}
      </div>
      <div className="flex gap-1">
        {RANGES.map((r) => (
          <button key={r.range} type="button" aria-pressed={r.range === range} className={`ui-chip-btn ${r.range === range ? 'bg-surface-2 text-ink-1' : ''}`} onClick={() => { setRange(r.range); }}>
            {r.label}
          </button>
        ))}
      </div>
      <WordChart entries={rows} />
      <div className="flex flex-col gap-1.5 border-t border-line pt-3">
        <StatRow label={days ? 'Days written' : 'Months written'} value={`${grouped.format(summary.daysWritten)} of ${grouped.format(rows.length)}`} />
        <StatRow label={days ? 'Average per writing day' : 'Average per month'} value={grouped.format(summary.averagePerWritingDay)} />
        <StatRow label={days ? 'Best day' : 'Best month'} value={best ? `${grouped.format(best.words)} · ${chartDateLabel(best.date)}` : '—'} />
        <StatRow label="Total this period" value={grouped.format(summary.total)} />
      </div>
    </div>
  );
}
