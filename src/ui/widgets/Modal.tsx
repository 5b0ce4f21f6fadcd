import { X } from 'lucide-react';
import { useEffect, useEffectEvent, type ReactNode } from 'react';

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

// The dialog frame every dialog shares. It moves and traps no focus: a
// dialog that wants the focus in a field puts it there itself. Every mounted
// modal closes on Escape, so one Escape closes all that are open.
export function Modal({ title, onClose, children, wide = false, large = false, dismissOnBackdrop = false }: ModalProps) {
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
        role="dialog"
        aria-label={title}
        className={`relative flex max-h-full w-full ${widthClass(wide, large)} flex-col overflow-auto rounded-xl border border-line-strong bg-raised p-4 text-ink-1 shadow-2xl`}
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
