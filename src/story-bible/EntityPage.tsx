import { Pencil, Trash2 } from 'lucide-react';
import { useState } from 'react';

import { galleryImages } from '../data/pictures/entityImages';
import type { Entity } from '../data/records/records';
import { errorText } from '../data/store/storeHelpers';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { blurOnEnterOrEscape, CommitTextarea, useConfirmDialog, usePromptDialog } from '../ui/widgets';
import { EntityFields } from './EntityFields';
import { EntityGallery } from './EntityGallery';
import { EntityPortrait } from './EntityPortrait';
import { EntityRelationships } from './EntityRelationships';
import { deletedNotice, deleteQuestion } from './entryTexts';
import { FullSizeImageViewer } from './FullSizeImageViewer';
import { RelationshipDialog } from './RelationshipDialog';
import type { RelationshipRef } from './relationships';
import { RenameEntityDialog } from './RenameEntityDialog';
import { mentionTotal } from './mentionTotal';

/** The relationship dialog: closed, open for a new relationship, or for an existing one. */
type RelationshipEditing = { existing: RelationshipRef | undefined } | undefined;

// The editable page of one entry. It is created afresh for each entry, so
// its dialogs and viewer never carry over to another.
export function EntityPage({ entity }: { entity: Entity }) {
  const prompt = usePromptDialog();
  const confirm = useConfirmDialog();
  const [viewing, setViewing] = useState<string | undefined>();
  const [renaming, setRenaming] = useState(false);
  const [relating, setRelating] = useState<RelationshipEditing>();

  const remove = async () => {
    let mentions: number;
    try {
      mentions = await mentionTotal(entity.id);
    } catch (error) {
      actions().setNotice(`Could not count the mentions of "${entity.name}". ${errorText(error)}`);
      return;
    }
    if (!(await confirm.ask('Delete this entry?', deleteQuestion(entity.name, mentions)))) return;
    await queueWrite(entity.id, async () => {
      actions().setNotice(deletedNotice(await actions().deleteEntityEverywhere(entity.id)));
    });
  };

  return (
    <div className="mx-auto flex w-full max-w-[48rem] flex-col gap-6 p-6">
      {/* Wraps in a narrow panel: the text column drops under the portrait rather than being squeezed. */}
      <div className="flex flex-wrap items-start gap-5">
        <EntityPortrait entity={entity} onView={setViewing} />
        <div className="flex min-w-[14rem] flex-1 flex-col gap-2">
          <h1 className="break-words text-2xl font-medium text-ink-1">{entity.name}</h1>
          <CommitTextarea
            value={entity.role}
            onCommit={(role) => void queueWrite(entity.id, () => actions().patchEntity(entity.id, { role }))}
            onKeyDown={blurOnEnterOrEscape}
            rows={2}
            placeholder="Role"
            aria-label="Role"
            className="w-full resize-none rounded-md bg-transparent text-sm text-ink-2 placeholder:text-ink-3 focus:outline-none"
          />
          <p className="flex flex-wrap items-center gap-1 text-xs text-ink-3">
            Also called
            {entity.aliases.length === 0 ? (
              <em>none</em>
            ) : (
              entity.aliases.map((alias, i) => (
                <span key={`${String(i)}:${alias}`} className="story-chip">
                  {alias}
                </span>
              ))
            )}
          </p>
        </div>
        <div className="flex shrink-0 flex-wrap gap-2">
          <button type="button" className="ui-btn ui-btn-outline" onClick={() => { setRenaming(true); }}>
            <Pencil size={14} strokeWidth={2} />
            Rename
          </button>
          <button type="button" className="ui-btn ui-btn-outline ui-icon-btn-danger" onClick={() => void remove()}>
            <Trash2 size={14} strokeWidth={2} />
            Delete
          </button>
        </div>
      </div>
      <CommitTextarea
        value={entity.summary}
        onCommit={(summary) => void queueWrite(entity.id, () => actions().patchEntity(entity.id, { summary }))}
        rows={5}
        placeholder="A sentence or two."
        aria-label="Summary"
        className="w-full resize-none rounded-md border border-line bg-surface-2 p-2 font-serif text-sm text-ink-1 placeholder:text-ink-3 focus:border-accent focus:outline-none"
      />
      <EntityFields entity={entity} prompt={prompt.ask} />
      <EntityRelationships entity={entity} onEdit={(existing) => { setRelating({ existing }); }} />
      <EntityGallery entity={entity} onView={setViewing} />
      {viewing !== undefined && (
        <FullSizeImageViewer
          name={viewing}
          caption={galleryImages(entity).find((image) => image.name === viewing)?.caption}
          onClose={() => { setViewing(undefined); }}
        />
      )}
      {relating && <RelationshipDialog entity={entity} existing={relating.existing} onClose={() => { setRelating(undefined); }} />}
      {renaming && <RenameEntityDialog entity={entity} onClose={() => { setRenaming(false); }} />}
      {prompt.dialog}
      {confirm.dialog}
    </div>
  );
}
