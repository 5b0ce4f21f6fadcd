import type { KeyboardEvent } from 'react';

// Ends a one-line edit on Enter or Escape by taking the focus away; on a
// CommitInput the blur commits the text.
export function blurOnEnterOrEscape(event: KeyboardEvent<HTMLElement>): void {
  if (event.key !== 'Enter' && event.key !== 'Escape') return;
  event.preventDefault();
  event.currentTarget.blur();
}
