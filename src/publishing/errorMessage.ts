// The text of a failure for a notice: its message alone, since the notice
// already says what was being done.

export function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}
