import { useState, type KeyboardEvent } from 'react';

import type { Entity } from '../data/records/records';
import { useProjectStore } from '../data/store/useProjectStore';
import { actions } from './storeActions';
import { queueWrite } from './useQueuedDraft';
import { DialogButtons, Modal } from '../ui/widgets';
import { capitalised, initialForm, relationPairs, relationshipSentences, storedRelationship, type RelationshipForm } from './relationshipDraft';
import { findRelationshipBetween, readsBothWaysByDefault, type RelationshipRef } from './relationships';

export interface RelationshipDialogProps {
  /** The entry whose page opened the dialog. */
  entity: Entity;
  /** The relationship to edit, or undefined for a new one. */
  existing: RelationshipRef | undefined;
  onClose: () => void;
}

const FIELD = 'w-full rounded-md border border-line bg-surface-1 px-2 py-1 text-sm text-ink-1 placeholder:text-ink-3 focus:border-accent focus:outline-none';

export function RelationshipDialog({ entity, existing, onClose }: RelationshipDialogProps) {
  const entities = useProjectStore((s) => s.entities);
  const [form, setForm] = useState<RelationshipForm>(() => initialForm(entities, existing));
  const [busy, setBusy] = useState(false);
  const isNew = existing === undefined;

  const owner = isNew ? entity : entities.find((e) => e.id === existing.ownerId);
  const target = entities.find((e) => e.id === form.targetId);
  const ownerName = owner?.name ?? entity.name;
  const targetName = target?.name ?? 'them';
  const alreadyRelated = isNew && target !== undefined && findRelationshipBetween(entities, entity.id, target.id) !== undefined;
  const canSave = !busy && form.label.trim() !== '' && (!isNew || (target !== undefined && !alreadyRelated));
  const words = relationshipSentences(ownerName, targetName, form);
  const edit = (change: Partial<RelationshipForm>) => { setForm((f) => ({ ...f, ...change })); };

  const save = async () => {
    if (!canSave) return;
    setBusy(true);
    // A failure leaves the dialog open with a notice.
    await queueWrite(existing?.ownerId ?? entity.id, async () => {
      const stored = storedRelationship(form);
      if (existing) {
        await actions().patchRelation(existing.ownerId, existing.id, stored);
      } else {
        await actions().addRelation(entity.id, form.targetId, stored.label, stored.inverseLabel, stored.note);
        actions().setNotice(`Linked ${entity.name} and ${targetName}.`);
      }
      onClose();
    });
    setBusy(false);
  };
  const saveOnEnter = (event: KeyboardEvent) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    void save();
  };

  return (
    <Modal title={isNew ? 'Add relationship' : 'Edit relationship'} onClose={onClose} wide>
      <div className="flex flex-col gap-3 text-sm">
        {isNew && (
          <label className="flex flex-col gap-1 text-xs text-ink-3">
            Who
            <select
              className="ui-select"
              value={form.targetId}
              onChange={(event) => {
                const chosen = entities.find((e) => e.id === event.target.value);
                edit(chosen ? { targetId: chosen.id, bothWays: readsBothWaysByDefault(chosen.type) } : { targetId: '' });
              }}
            >
              <option value="">Choose…</option>
              {entities
                .filter((e) => e.id !== entity.id)
                .map((e) => (
                  <option key={e.id} value={e.id}>
                    {e.name}
                  </option>
                ))}
            </select>
          </label>
        )}
        {alreadyRelated && <p className="text-xs text-danger">These two are already related. Edit the existing relationship instead of adding a second.</p>}
        <div role="group" aria-label="Common pairs" className="flex flex-col gap-1">
          <span className="text-xs text-ink-3">Common pairs</span>
          <div className="flex flex-wrap gap-1">
            {relationPairs(form.bothWays).map((pair) => (
              <button key={pair.label} type="button" className="ui-chip-btn" onClick={() => { edit({ label: pair.label, inverse: pair.inverse }); }}>
                {capitalised(pair.label)}
              </button>
            ))}
          </div>
        </div>
        <div className="flex flex-col gap-2 rounded-lg bg-surface-2 p-3">
          <label className="flex flex-col gap-1 text-xs text-ink-2">
            {words.targetIs}
            <input autoFocus type="text" className={FIELD} value={form.label} placeholder={words.labelPlaceholder} onChange={(event) => { edit({ label: event.target.value }); }} onKeyDown={saveOnEnter} />
          </label>
          {form.bothWays ? (
            <p className="text-xs text-ink-3">{words.shownAs}</p>
          ) : (
            <label className="flex flex-col gap-1 text-xs text-ink-2">
              {words.ownerIs}
              <input type="text" className={FIELD} value={form.inverse} placeholder={words.inversePlaceholder} onChange={(event) => { edit({ inverse: event.target.value }); }} onKeyDown={saveOnEnter} />
            </label>
          )}
          <label className="flex items-center gap-2 text-xs text-ink-2">
            <input type="checkbox" checked={form.bothWays} onChange={(event) => { edit({ bothWays: event.target.checked }); }} />
            Reads the same way from both sides
          </label>
        </div>
        <label className="flex flex-col gap-1 text-xs text-ink-3">
          Note
          <input type="text" className={FIELD} value={form.note} placeholder="Married eleven years, estranged since the fire" onChange={(event) => { edit({ note: event.target.value }); }} />
        </label>
      </div>
      <DialogButtons>
        <button type="button" className="ui-btn" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="ui-btn ui-btn-solid" disabled={!canSave} onClick={() => void save()}>
          {isNew ? 'Add' : 'Save'}
        </button>
      </DialogButtons>
    </Modal>
  );
}
