import type { SceneFieldDef } from '../../data/records/records';
import { isPovField } from '../../data/operations/sceneFields';
import type { OutlineSort } from './outlineRows';

export const FIELD_CELL = 'w-[6rem] shrink-0';
export const POV_CELL = 'w-[5rem] shrink-0';
export const WORDS_CELL = 'w-[4rem] shrink-0 text-right tabular-nums';

export interface OutlineColumnHeaderProps {
  field: SceneFieldDef;
  width: string;
  sort: OutlineSort | undefined;
  onCycle: (fieldId: string) => void;
}

export function OutlineColumnHeader({ field, width, sort, onCycle }: OutlineColumnHeaderProps) {
  const on = sort?.fieldId === field.id;
  const mark = on ? (sort.ascending ? '↑' : '↓') : '↕';
  return (
    <button
      type="button"
      className={`${width} flex items-center gap-0.5 truncate text-left hover:text-ink-1`}
      title={`Sort by ${field.label}`}
      onClick={() => { onCycle(field.id); }}
    >
      <span className="truncate">{field.label}</span>
      <span aria-hidden="true" className={on ? '' : 'opacity-30'}>{mark}</span>
    </button>
  );
}

export interface OutlineHeaderRowProps {
  columns: readonly SceneFieldDef[];
  sort: OutlineSort | undefined;
  onCycle: (fieldId: string) => void;
  showChapter: boolean;
}

export function OutlineHeaderRow({ columns, sort, onCycle, showChapter }: OutlineHeaderRowProps) {
  const pov = columns.find(isPovField);
  return (
    <div className="flex items-center gap-2 py-1 pr-2 pl-5 text-xs text-ink-3">
      <span className="min-w-0 flex-1 truncate">{showChapter ? 'Scene and chapter' : 'Scene'}</span>
      {columns.filter((c) => !isPovField(c)).map((field) => (
        <OutlineColumnHeader key={field.id} field={field} width={FIELD_CELL} sort={sort} onCycle={onCycle} />
      ))}
      {pov && <OutlineColumnHeader field={pov} width={POV_CELL} sort={sort} onCycle={onCycle} />}
      <span className={WORDS_CELL}>Words</span>
    </div>
  );
}
