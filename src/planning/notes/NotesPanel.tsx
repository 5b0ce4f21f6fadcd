import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { Plus, Trash2 } from 'lucide-react';
import { useMemo } from 'react';

import { parseDragId, sceneDragId } from '../../data/operations/drag';
import type { Note } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { CommitInput, SortableRow, blurOnEnterOrEscape, useConfirmDialog } from '../../ui/widgets';
import { DragArea } from '../drag/DragArea';
import { listDropIndex } from '../drag/listDropIndex';
import { store, storeWrite } from '../storeWrite';

// Note rows carry scene drag ids, so the shared target rule treats them as
// rows of one list.
function dropNote(notes: readonly Note[], activeId: string, overId: string | undefined): void {
  if (overId === undefined) return;
  const dragged = parseDragId(activeId).id;
  const index = listDropIndex(notes.map((n) => n.id), dragged, parseDragId(overId).id);
  if (index !== undefined) storeWrite(store().moveNote(dragged, index), 'move the note');
}

/** The research rail's list of notes. */
export function NotesPanel() {
  const notes = useProjectStore((s) => s.notes);
  const selectedNoteId = useProjectStore((s) => s.selectedNoteId);
  const confirm = useConfirmDialog();
  const ids = useMemo(() => notes.map((n) => sceneDragId(n.id)), [notes]);

  const remove = async (note: Note) => {
    if (await confirm.ask('Delete this note?', `"${note.title}" and its contents will be removed.`)) {
      storeWrite(store().removeNote(note.id), 'delete the note');
    }
  };

  return (
    <div className="flex h-full min-h-0 flex-col gap-2 overflow-auto p-3">
      <h2 className="text-sm font-medium text-ink-1">Research</h2>
      {notes.length === 0 && (
        <p className="text-xs leading-relaxed text-ink-3">
          Notes hold anything that is not the book: reference, clippings, images. They never compile and never count
          toward your word total.
        </p>
      )}
      <DragArea
        onDrop={(active, over) => { dropNote(notes, active, over); }}
        chipLabel={(active) => notes.find((n) => n.id === parseDragId(active).id)?.title ?? 'Note'}
      >
        <SortableContext items={ids} strategy={verticalListSortingStrategy}>
          <ul className="flex flex-col gap-0.5">
            {notes.map((note) => (
              <li key={note.id}>
                <NoteRow note={note} selected={note.id === selectedNoteId} onDelete={() => void remove(note)} />
              </li>
            ))}
          </ul>
        </SortableContext>
      </DragArea>
      <button type="button" className="ui-btn ui-btn-outline ui-btn-block" onClick={() => { storeWrite(store().addNote(), 'add a note'); }}>
        <Plus size={14} strokeWidth={2} /> New note
      </button>
      {confirm.dialog}
    </div>
  );
}

function NoteRow({ note, selected, onDelete }: { note: Note; selected: boolean; onDelete: () => void }) {
  const select = () => { store().selectNote(note.id); };
  return (
    <SortableRow id={sceneDragId(note.id)} className={`gap-1 rounded-md pr-1 ${selected ? 'bg-surface-2' : 'hover:bg-surface-2/60'}`}>
      <CommitInput
        value={note.title}
        aria-label="Note title"
        className="min-w-0 flex-1 truncate bg-transparent px-1 py-1 text-sm text-ink-1 outline-none"
        onCommit={(title) => { storeWrite(store().patchNote(note.id, { title }), 'rename the note'); }}
        onFocus={select}
        onClick={select}
        onKeyDown={blurOnEnterOrEscape}
      />
      <button
        type="button"
        className="ui-icon-btn ui-icon-btn-sm ui-icon-btn-danger opacity-0 group-hover:opacity-100 focus-visible:opacity-100"
        title="Delete note"
        aria-label="Delete note"
        onClick={onDelete}
      >
        <Trash2 size={14} strokeWidth={2} />
      </button>
    </SortableRow>
  );
}
