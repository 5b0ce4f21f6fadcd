export function PrintMessageCard({ title, text }: { title: string; text: string }) {
  return (
    <div className="mx-auto mt-10 max-w-md rounded-lg border border-line bg-surface-1 p-5 text-center">
      <h3 className="mb-2 font-semibold text-ink-1">{title}</h3>
      <p className="text-sm leading-relaxed text-ink-2">{text}</p>
    </div>
  );
}
