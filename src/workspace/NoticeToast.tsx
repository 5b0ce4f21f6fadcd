import { useProjectStore } from '../data/store/useProjectStore';

// The store's notice at the bottom centre; it never catches the pointer.
export function NoticeToast({ className }: { className: string }) {
  const notice = useProjectStore((s) => s.notice);
  if (notice === undefined || notice === '') return null;
  return (
    <div
      role="status"
      className={`${className} pointer-events-none fixed bottom-4 left-1/2 z-40 max-w-[28rem] -translate-x-1/2 rounded-lg border border-line-strong bg-raised px-3 py-2 text-xs text-ink-1 shadow-lg`}
    >
      {notice}
    </div>
  );
}
