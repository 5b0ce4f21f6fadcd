// The relationship dialog's form and the words it shows around it.

import type { Entity } from '../data/records/records';
import { findRelationship, PERSON_RELATION_PAIRS, PLACE_RELATION_PAIRS, type RelationPair, type RelationshipRef } from './relationships';

export interface RelationshipForm {
  targetId: string;
  label: string;
  inverse: string;
  note: string;
  bothWays: boolean;
}

/** An existing relationship's stored values, taken once; empty when it is new or gone. */
export function initialForm(entities: readonly Entity[], existing: RelationshipRef | undefined): RelationshipForm {
  const stored = existing && findRelationship(entities, existing);
  if (!stored) return { targetId: '', label: '', inverse: '', note: '', bothWays: false };
  return {
    targetId: stored.targetId,
    label: stored.label,
    inverse: stored.inverseLabel,
    note: stored.note,
    bothWays: stored.inverseLabel === stored.label || (stored.inverseLabel as string | undefined) === undefined,
  };
}

export function relationPairs(bothWays: boolean): readonly RelationPair[] {
  return bothWays ? PLACE_RELATION_PAIRS : PERSON_RELATION_PAIRS;
}

export const capitalised = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1);

/** The texts of the sentences around the inputs, with the owner's and target's names. */
export function relationshipSentences(owner: string, target: string, form: RelationshipForm) {
  const label = form.label.trim();
  return {
    targetIs: `${target} is ${owner}’s`,
    ownerIs: `${owner} is ${target}’s`,
    labelPlaceholder: form.bothWays ? 'hometown' : 'wife',
    inversePlaceholder: label !== '' ? `same as above (${label})` : 'husband',
    shownAs: `Shown as ${target} — ${label !== '' ? label : 'hometown'} on ${owner}’s sheet, and ${owner} — ${label !== '' ? label : 'hometown'} on theirs.`,
  };
}

/** What is stored: the trimmed label and note, and the inverse (the label itself when it reads both ways). */
export function storedRelationship(form: RelationshipForm) {
  const label = form.label.trim();
  return { label, inverseLabel: form.bothWays ? label : form.inverse.trim(), note: form.note.trim() };
}
