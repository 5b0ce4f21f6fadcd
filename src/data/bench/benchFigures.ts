// The closing figures of a benchmark file: a median over repeated runs, and
// one line comparing it with its budget. Printed, never checked.

export async function median(run: () => Promise<void> | void, times = 15): Promise<number> {
  const took: number[] = [];
  for (let i = 0; i < times; i += 1) {
    const start = performance.now();
    await run();
    took.push(performance.now() - start);
  }
  took.sort((a, b) => a - b);
  return took[Math.floor(took.length / 2)] ?? Number.NaN;
}

export function report(what: string, ms: number, budget: number): void {
  const verdict = ms < budget ? 'within' : 'OVER';
  console.log(`${what}: median ${ms.toFixed(1)} ms, ${verdict} the ${String(budget)} ms budget`);
}
