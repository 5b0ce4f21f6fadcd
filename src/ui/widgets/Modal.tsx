import { X } from 'lucide-react';
import { useEffect, useEffectEvent, useLayoutEffect, useRef, useState, type ReactNode } from 'react';

import { leaveTextBehind } from './leaveTextBehind';

export interface ModalProps {
  title: string;
  onClose: () => void;
  children?: ReactNode;
  wide?: boolean;
  large?: boolean;
  dismissOnBackdrop?: boolean;
}

function widthClass(wide: boolean, large: boolean): string {
  if (large) return 'max-w-[48rem]';
  return wide ? 'max-w-[28rem]' : 'max-w-[20rem]';
}

const FIELDS = 'input:not([type=hidden]):not(:disabled), textarea:not(:disabled), select:not(:disabled)';
const MAIN_BUTTON = '.ui-btn-solid:not(:disabled)';

/**
 * Where the focus goes as a dialog opens: its first field, else its main
 * button, else the dialog itself, so typing never lands behind it.
 */
function firstStop(panel: HTMLElement): HTMLElement {
  return panel.querySelector<HTMLElement>(FIELDS) ?? panel.querySelector<HTMLElement>(MAIN_BUTTON) ?? panel;
}

// The dialog frame every dialog shares. As it opens it takes the focus to
// its first field (a dialog may have put it on another of its own controls
// already), letting go of a text selection left behind it, and as it closes it gives the focus back to what held it before,
// unless something else has taken it since. It traps no focus. Every mounted
// modal closes on Escape, so one Escape closes all that are open.
export function Modal({ title, onClose, children, wide = false, large = false, dismissOnBackdrop = false }: ModalProps) {
  const panelRef = useRef<HTMLDivElement>(null);
  // Read while the dialog first renders, before any field of it takes the focus.
  const [opener] = useState(() => (typeof document === 'undefined' ? null : document.activeElement));
  useLayoutEffect(() => {
    const panel = panelRef.current;
    if (!panel) return undefined;
    leaveTextBehind(panel);
    if (!panel.contains(document.activeElement)) firstStop(panel).focus();
    return () => {
      const now = document.activeElement;
      const leftBehind = now === null || now === document.body || panel.contains(now);
      if (leftBehind && opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, [opener]);
  const close = useEffectEvent(() => {
    onClose();
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      // Marks the Escape as used, so it does not also leave focus mode.
      event.preventDefault();
      close();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => {
      window.removeEventListener('keydown', onKeyDown);
    };
  }, []);

  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4"
      onMouseDown={(event) => {
        if (dismissOnBackdrop && event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={panelRef}
        role="dialog"
        aria-label={title}
        tabIndex={-1}
        className={`relative flex max-h-full w-full ${widthClass(wide, large)} flex-col overflow-auto rounded-xl border border-line-strong bg-raised p-4 text-ink-1 shadow-2xl outline-none`}
      >
        <h2 className="mb-3 flex min-h-7 items-center pr-8 text-sm font-medium">{title}</h2>
        {children}
        {/* Drawn in the corner, but last in the order: Tab reaches the
            dialog's own fields and answers before the way out. */}
        <button
          type="button"
          className="ui-icon-btn ui-icon-btn-sm absolute right-4 top-4"
          aria-label="Close"
          title="Close"
          onClick={onClose}
        >
          <X size={15} strokeWidth={2} />
        </button>
      </div>
    </div>
  );
}
