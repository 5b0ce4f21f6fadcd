import { TriangleAlert } from 'lucide-react';

import type { MarginWarning } from './pageModel';

const BANNER = 'mx-4 mt-3 flex items-start gap-2 rounded border border-danger/50 bg-danger/10 px-3 py-2 text-sm text-danger';

export function marginWarningText(warnings: readonly MarginWarning[]): string {
  const each = warnings.map((w) => `${w.edge} margin is ${w.is}″ and needs ${w.needs}″`);
  return `${each.join('; ')}. A printer will reject this.`;
}

export function PrintErrorBanner({ error }: { error: string }) {
  return (
    <div className={BANNER} role="alert">
      <TriangleAlert size={16} className="mt-0.5 shrink-0" />
      <pre className="whitespace-pre-wrap font-mono">{error}</pre>
    </div>
  );
}

export function MarginWarningBanner({ warnings }: { warnings: readonly MarginWarning[] }) {
  if (warnings.length === 0) return null;
  return (
    <div className={BANNER}>
      <TriangleAlert size={16} className="mt-0.5 shrink-0" />
      <p>{marginWarningText(warnings)}</p>
    </div>
  );
}
