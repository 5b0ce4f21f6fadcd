import { Eye, EyeOff, Trash2 } from 'lucide-react';

import type { MatterItem } from '../../data/records/records';
import { CommitInput, blurOnEnterOrEscape, useConfirmDialog } from '../../ui/widgets';
import { store, storeWrite } from '../storeWrite';

const HOVER_SHOWN = 'opacity-0 group-hover:opacity-100 group-focus-within:opacity-100 focus-visible:opacity-100';

/** One front or back matter page of the tree. */
export function MatterRow({ page, selected }: { page: MatterItem; selected: boolean }) {
  const confirm = useConfirmDialog();
  const select = () => { store().selectMatter(page.id); };
  const remove = async () => {
    if (await confirm.ask('Delete this page?', `"${page.title}" and its text will be removed.`)) {
      storeWrite(store().removeMatter(page.id), 'delete the page');
    }
  };
  return (
    <div
      data-row={page.id}
      className={`group flex items-center gap-0.5 rounded-md pr-1 pl-2 ${selected ? 'bg-surface-2' : 'hover:bg-surface-2/60'}`}
      onClick={select}
    >
      <CommitInput
        value={page.title}
        aria-label="Page title"
        className={`min-w-0 flex-1 truncate bg-transparent py-1 text-sm text-ink-1 outline-none ${page.included ? '' : 'line-through opacity-50'}`}
        onCommit={(title) => { storeWrite(store().patchMatter(page.id, { title }), 'rename the page'); }}
        onFocus={select}
        onKeyDown={blurOnEnterOrEscape}
      />
      <button
        type="button"
        className={`ui-icon-btn ui-icon-btn-sm ${HOVER_SHOWN}`}
        title={page.included ? 'Included when compiling' : 'Left out when compiling'}
        aria-label="Toggle inclusion"
        onClick={(event) => {
          event.stopPropagation();
          storeWrite(store().patchMatter(page.id, { included: !page.included }), 'change whether the page is included');
        }}
      >
        {page.included ? <Eye size={14} strokeWidth={2} /> : <EyeOff size={14} strokeWidth={2} />}
      </button>
      <button
        type="button"
        className={`ui-icon-btn ui-icon-btn-sm ui-icon-btn-danger ${HOVER_SHOWN}`}
        title="Delete page"
        aria-label="Delete page"
        onClick={(event) => {
          event.stopPropagation();
          void remove();
        }}
      >
        <Trash2 size={14} strokeWidth={2} />
      </button>
      {confirm.dialog}
    </div>
  );
}
