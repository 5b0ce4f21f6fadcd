// What the add-field dialog makes of what was typed: the definition and the
// first value for the scene at hand.

import { newId } from '../../data/records/newId';
import type { SceneFieldDef, SceneFieldType } from '../../data/records/records';
import { checkboxValue } from '../../data/operations/sceneFields';

export interface FieldDraft {
  name: string;
  type: SceneFieldType;
  text: string;
  choices: string;
  ticked: boolean;
}

export const NAME_FIRST = 'Give the field a name first.';

export function choiceLines(text: string): string[] {
  return text.split('\n').map((line) => line.trim()).filter((line) => line !== '');
}

/** The new field and its value for this scene, or the reason it cannot be made. */
export function newFieldDef(draft: FieldDraft): { def: SceneFieldDef; value: string } | { error: string } {
  if (draft.name.trim() === '') return { error: NAME_FIRST };
  const def: SceneFieldDef = { id: newId(), label: draft.name, type: draft.type };
  if (draft.type === 'list') {
    const options = choiceLines(draft.choices);
    return { def: { ...def, options }, value: options[0] ?? '' };
  }
  return { def, value: draft.type === 'checkbox' ? checkboxValue(draft.ticked) : draft.text };
}
