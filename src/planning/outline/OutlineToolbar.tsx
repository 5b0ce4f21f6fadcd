import type { ReactNode } from 'react';

import type { SceneFieldDef } from '../../data/records/records';
import type { FieldFilter } from '../../data/operations/sceneFields';
import type { OutlineScope } from './outlineRows';
import { SceneFilterBar } from './SceneFilterBar';

export interface OutlineToolbarProps {
  columns: readonly SceneFieldDef[];
  filter: FieldFilter | undefined;
  onChangeFilter: (filter: FieldFilter | undefined) => void;
  scope: OutlineScope;
  onChangeScope: (scope: OutlineScope) => void;
  sorted: boolean;
  onClearSort: () => void;
}

/** The strip that stays above the Outline's rows while they scroll. */
export function StickyToolbar({ children }: { children: ReactNode }) {
  return <div className="sticky top-0 z-10 flex flex-col gap-2 border-b border-line bg-surface-1 px-4 pt-3 pb-1">{children}</div>;
}

export function OutlineToolbar({ columns, filter, onChangeFilter, scope, onChangeScope, sorted, onClearSort }: OutlineToolbarProps) {
  return (
    <div className="flex flex-wrap items-center gap-x-4 gap-y-2">
      <SceneFilterBar columns={columns} filter={filter} onChangeFilter={onChangeFilter} />
      {sorted && (
        <div className="flex items-center gap-2 text-xs text-ink-3">
          <span>Sort</span>
          <select
            className="ui-select w-[8rem]"
            aria-label="What the sort covers"
            value={scope}
            onChange={(event) => { onChangeScope(event.target.value === 'book' ? 'book' : 'chapter'); }}
          >
            <option value="chapter">Within chapters</option>
            <option value="book">Across the book</option>
          </select>
          <button type="button" className="ui-btn ui-btn-outline" title="Restore your own order" onClick={onClearSort}>
            Manual order
          </button>
        </div>
      )}
    </div>
  );
}
