import { useProjectStore } from '../../data/store/useProjectStore';
import { findById } from '../../data/operations/selectors';
import type { MatterKind } from '../../data/records/records';
import { CommitInput, LabelledField, blurOnEnterOrEscape } from '../../ui/widgets';
import { store, storeWrite } from '../storeWrite';
import { INCLUDE_IN_OPTIONS, MATTER_KIND_OPTIONS, matterKindNote, positionLabel } from './matterMenu';
import { FIELD_INPUT } from '../fieldClass';

const KINDS: ReadonlySet<string> = new Set(MATTER_KIND_OPTIONS.map((o) => o.value));

/** What the inspector shows for a selected front or back matter page. */
export function MatterInspector({ matterId }: { matterId: string }) {
  const matter = useProjectStore((s) => s.matter);
  const page = findById(matter, matterId);
  if (!page) return <p className="text-xs text-ink-3">No page selected.</p>;

  const patch = (change: Parameters<ReturnType<typeof store>['patchMatter']>[1]) => {
    storeWrite(store().patchMatter(page.id, change), 'change the page');
  };
  return (
    <div className="flex flex-col gap-3">
      <div>
        <h2 className="truncate text-base font-medium text-ink-1">{page.title}</h2>
        <p className="text-xs text-ink-3">{positionLabel(page.position)}</p>
      </div>
      <LabelledField label="Title">
        <CommitInput
          value={page.title}
          className={FIELD_INPUT}
          onCommit={(title) => { patch({ title }); }}
          onKeyDown={blurOnEnterOrEscape}
        />
      </LabelledField>
      <div className="flex flex-col gap-1">
        <LabelledField label="Kind of page">
          <select
            className="ui-select"
            aria-label="Kind of page"
            value={page.kind ?? ''}
            onChange={(event) => {
              const value = event.target.value;
              patch({ kind: KINDS.has(value) ? (value as MatterKind) : undefined });
            }}
          >
            <option value="">Work it out from the title</option>
            {MATTER_KIND_OPTIONS.map((o) => (
              <option key={o.value} value={o.value}>{o.label}</option>
            ))}
          </select>
        </LabelledField>
        <p className="text-xs text-ink-3">{matterKindNote(page)}</p>
      </div>
      <div className="flex flex-col gap-1">
        <LabelledField label="Include in">
          <select
            className="ui-select"
            aria-label="Include in"
            value={page.includeIn ?? ''}
            onChange={(event) => {
              const value = event.target.value;
              patch({ includeIn: value === 'ebook' || value === 'print' ? value : undefined });
            }}
          >
            {INCLUDE_IN_OPTIONS.map((o) => (
              <option key={o.value} value={o.value}>{o.label}</option>
            ))}
          </select>
        </LabelledField>
        <p className="text-xs text-ink-3">Your Compile export always carries every page, whichever you choose.</p>
      </div>
    </div>
  );
}
