// An entry's fields grouped into sections: a section is a distinct `group`,
// listed where its first field stands, its fields in list order.

import type { EntityField } from '../data/records/records';

export interface FieldSection {
  group: string;
  fields: EntityField[];
}

export function fieldSections(fields: readonly EntityField[]): FieldSection[] {
  const sections = new Map<string, EntityField[]>();
  for (const field of fields) {
    const list = sections.get(field.group);
    if (list) list.push(field);
    else sections.set(field.group, [field]);
  }
  return [...sections].map(([group, list]) => ({ group, fields: list }));
}

/** Only fields with a value that is not blank; a group with none has no section. */
export function filledSections(fields: readonly EntityField[]): FieldSection[] {
  return fieldSections(fields.filter((f) => f.value.trim() !== ''));
}
