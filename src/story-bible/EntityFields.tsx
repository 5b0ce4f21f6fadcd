import { Plus, X } from 'lucide-react';
import { useCallback } from 'react';

import type { Entity, EntityField } from '../data/records/records';
import { actions } from './storeActions';
import { blurOnEnterOrEscape, type PromptDialog } from '../ui/widgets';
import { AutoGrowTextarea } from './AutoGrowTextarea';
import { fieldSections } from './fieldSections';
import { queueWrite, useQueuedDraft } from './useQueuedDraft';

export interface EntityFieldsProps {
  entity: Entity;
  prompt: PromptDialog['ask'];
}

// The entry's fields in their sections. Every change writes the whole list
// from the page's own draft, in order, so typing in one field never writes
// back another field's older value.
export function EntityFields({ entity, prompt }: EntityFieldsProps) {
  const write = useCallback((fields: EntityField[]) => actions().patchEntity(entity.id, { fields }), [entity.id]);
  const [fields, setFields] = useQueuedDraft(entity.id, entity.fields, write);

  const askField = async (group: string) => {
    const label = await prompt(`New field in ${group}`, { placeholder: 'Field name' });
    // After the field edits still being written, which carry the whole list.
    if (label !== null) await queueWrite(entity.id, () => actions().addField(entity.id, group, label));
  };
  const askSection = async () => {
    const group = await prompt('New section', { placeholder: 'Section name' });
    if (group === null) return;
    const label = await prompt(`First field in ${group}`, { placeholder: 'Field name' });
    if (label !== null) await queueWrite(entity.id, () => actions().addField(entity.id, group, label));
  };

  return (
    <>
      <div className="grid grid-cols-1 gap-6 min-[40rem]:grid-cols-2">
        {fieldSections(fields).map((section) => (
          <section key={section.group} aria-label={section.group} className="flex flex-col gap-2">
            <h2 className="border-b border-line pb-1 text-xs font-medium uppercase tracking-wide text-ink-3">{section.group}</h2>
            {section.fields.map((field) => (
              <div key={field.id} className="story-row flex flex-col">
                <div className="flex items-center gap-1">
                  <label htmlFor={`field-${field.id}`} className="flex-1 text-xs text-ink-3">
                    {field.label}
                  </label>
                  <button
                    type="button"
                    className="story-reveal ui-icon-btn ui-icon-btn-sm"
                    aria-label={`Remove ${field.label}`}
                    title={`Remove ${field.label}`}
                    onClick={() => { setFields(fields.filter((f) => f.id !== field.id)); }}
                  >
                    <X size={13} strokeWidth={2} />
                  </button>
                </div>
                <AutoGrowTextarea
                  id={`field-${field.id}`}
                  value={field.value}
                  placeholder="—"
                  className="w-full bg-transparent text-sm text-ink-1 placeholder:text-ink-3 focus:outline-none"
                  onChange={(event) => {
                    const value = event.target.value;
                    setFields(fields.map((f) => (f.id === field.id ? { ...f, value } : f)));
                  }}
                  onKeyDown={blurOnEnterOrEscape}
                />
              </div>
            ))}
            <button type="button" className="ui-btn self-start" onClick={() => void askField(section.group)}>
              <Plus size={14} strokeWidth={2} />
              Add field
            </button>
          </section>
        ))}
      </div>
      <button type="button" className="ui-btn self-start" onClick={() => void askSection()}>
        <Plus size={14} strokeWidth={2} />
        Add section
      </button>
    </>
  );
}
