// A full-book page whose picture is decoded only while it is near the view:
// a long book must not hold every page image in memory. Away from the view
// it is an empty box of the page's size, so the column does not jump.

import { useEffect, useRef, useState } from 'react';

const NEAR = '200% 0px';

export function LazyPage({ url, alt, widthPx, aspect }: { url: string; alt: string; widthPx: number; aspect: number }) {
  const box = useRef<HTMLDivElement>(null);
  const [near, setNear] = useState(typeof IntersectionObserver === 'undefined');

  useEffect(() => {
    const element = box.current;
    if (!element || typeof IntersectionObserver === 'undefined') return undefined;
    const observer = new IntersectionObserver(
      (entries) => {
        setNear(entries.some((e) => e.isIntersecting));
      },
      { rootMargin: NEAR },
    );
    observer.observe(element);
    return () => {
      observer.disconnect();
    };
  }, []);

  return (
    <div ref={box} className="max-w-full bg-white shadow-md" style={{ width: widthPx, aspectRatio: String(aspect) }}>
      {near && <img src={url} alt={alt} decoding="async" className="block h-full w-full" />}
    </div>
  );
}
