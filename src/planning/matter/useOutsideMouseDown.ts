import { useEffect, useEffectEvent, type RefObject } from 'react';

/** While `active`, a mouse-down outside every given element calls `onOutside`. */
export function useOutsideMouseDown(
  active: boolean,
  inside: readonly RefObject<HTMLElement | null>[],
  onOutside: () => void,
): void {
  const handle = useEffectEvent((event: MouseEvent) => {
    const target = event.target as Node | null;
    if (inside.some((ref) => ref.current?.contains(target) === true)) return;
    onOutside();
  });
  useEffect(() => {
    if (!active) return undefined;
    const listener = (event: MouseEvent) => { handle(event); };
    document.addEventListener('mousedown', listener);
    return () => { document.removeEventListener('mousedown', listener); };
  }, [active]);
}
