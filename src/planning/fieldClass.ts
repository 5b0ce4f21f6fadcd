/** The look of the planning views' text fields. */
export const FIELD_INPUT =
  'rounded-md border border-line bg-surface-2 px-2 py-1 text-sm text-ink-1 outline-none placeholder:text-ink-3 focus:border-accent';
