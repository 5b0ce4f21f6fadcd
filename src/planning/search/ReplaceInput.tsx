import { useState } from 'react';

/** The "Replace with" field; it keeps its own text, so typing redraws nothing else. */
export function ReplaceInput({ onChange }: { onChange: (text: string) => void }) {
  const [text, setText] = useState('');
  return (
    <input
      type="text"
      className="w-full rounded border border-line bg-surface-0 px-2 py-1 text-sm text-ink-1"
      placeholder="Replace with"
      aria-label="Replace with"
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        onChange(event.target.value);
      }}
    />
  );
}
