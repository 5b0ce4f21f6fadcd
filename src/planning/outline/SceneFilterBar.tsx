import { useMemo, useState } from 'react';

import type { SceneFieldDef } from '../../data/records/records';
import { allScenes } from '../../data/operations/selectors';
import { sceneFieldOptions, type FieldFilter } from '../../data/operations/sceneFields';
import { useProjectStore } from '../../data/store/useProjectStore';

export interface SceneFilterBarProps {
  columns: readonly SceneFieldDef[];
  filter: FieldFilter | undefined;
  onChangeFilter: (filter: FieldFilter | undefined) => void;
}

/** Filter the scenes by the value of one field. */
export function SceneFilterBar({ columns, filter, onChangeFilter }: SceneFilterBarProps) {
  const manuscript = useProjectStore((s) => s.manuscript);
  const [chosenId, setChosenId] = useState<string | undefined>(filter?.fieldId);
  const field = columns.find((c) => c.id === (filter?.fieldId ?? chosenId)) ?? columns[0];
  const options = useMemo(() => (field ? sceneFieldOptions(allScenes(manuscript), field) : []), [manuscript, field]);

  return (
    <div className="flex items-center gap-2 text-xs text-ink-3">
      <span>Filter</span>
      <select
        className="ui-select w-[8rem]"
        aria-label="Field to filter by"
        value={field?.id ?? ''}
        onChange={(event) => {
          setChosenId(event.target.value);
          onChangeFilter(undefined);
        }}
      >
        {columns.map((c) => (
          <option key={c.id} value={c.id}>{c.label}</option>
        ))}
      </select>
      <select
        className="ui-select w-[9rem]"
        aria-label="Value to filter by"
        value={filter?.value ?? ''}
        onChange={(event) => {
          const value = event.target.value;
          onChangeFilter(value === '' || !field ? undefined : { fieldId: field.id, value });
        }}
      >
        <option value="">Everything</option>
        {options.map((o) => (
          <option key={o} value={o}>{o}</option>
        ))}
      </select>
      {filter && (
        <button type="button" className="ui-btn" onClick={() => { onChangeFilter(undefined); }}>
          Clear
        </button>
      )}
    </div>
  );
}
