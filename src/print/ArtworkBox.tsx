// A bordered box for a chosen picture: its thumbnail, Choose or Replace,
// and Remove where the caller allows it.

import type { ReactNode } from 'react';

import { ArtworkThumb } from './ArtworkParts';

interface ArtworkBoxProps {
  file: string;
  empty: string;
  /** The picture's name in the buttons' accessible names. */
  what: string;
  onChoose: () => void;
  onRemove?: (() => void) | undefined;
  children?: ReactNode;
}

export function ArtworkBox({ file, empty, what, onChoose, onRemove, children }: ArtworkBoxProps) {
  return (
    <div className="flex flex-col gap-2 rounded border border-line p-2">
      <ArtworkThumb name={file} empty={empty} />
      <div className="flex gap-2">
        <button type="button" className="ui-btn ui-btn-outline" aria-label={`${file === '' ? 'Choose' : 'Replace'} the ${what}`} onClick={onChoose}>
          {file === '' ? 'Choose' : 'Replace'}
        </button>
        {onRemove && file !== '' && (
          <button type="button" className="ui-btn ui-btn-outline" aria-label={`Remove the ${what}`} onClick={onRemove}>
            Remove
          </button>
        )}
      </div>
      {children}
    </div>
  );
}
