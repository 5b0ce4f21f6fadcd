import { useLayoutEffect, useRef, type TextareaHTMLAttributes } from 'react';

// A one-row text area that grows with its text and never scrolls or resizes.
export function AutoGrowTextarea({ className = '', ...props }: TextareaHTMLAttributes<HTMLTextAreaElement>) {
  const ref = useRef<HTMLTextAreaElement>(null);
  useLayoutEffect(() => {
    const area = ref.current;
    if (!area) return;
    // Measured before paint: automatic first, so a shorter text can shrink it.
    area.style.height = 'auto';
    area.style.height = `${String(area.scrollHeight + area.offsetHeight - area.clientHeight)}px`;
  }, [props.value]);
  return <textarea ref={ref} rows={1} {...props} className={`resize-none overflow-hidden ${className}`} />;
}
