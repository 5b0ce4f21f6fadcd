// The fixed choices of front and back matter: the titles offered when a page
// is added, the kinds a page may be given, what each kind means in print, and
// the editions a page may go into.

import { matterKind } from '../../data/operations/matterKind';
import type { MatterItem, MatterKind, MatterPosition } from '../../data/records/records';

export const MATTER_PAGE_MENU: Readonly<Record<MatterPosition, readonly string[]>> = {
  front: ['Dedication', 'Copyright', 'Epigraph', 'Foreword', 'Preface', 'Prologue note', 'Blank page'],
  back: ['Afterword', 'Acknowledgements', 'About the author', 'Also by', 'Blank page'],
};

export const MATTER_KIND_OPTIONS: readonly { value: MatterKind; label: string }[] = [
  { value: 'dedication', label: 'Dedication' },
  { value: 'epigraph', label: 'Epigraph' },
  { value: 'copyright', label: 'Copyright' },
  { value: 'foreword', label: 'Foreword' },
  { value: 'preface', label: 'Preface' },
  { value: 'prologueNote', label: 'Prologue note' },
  { value: 'afterword', label: 'Afterword' },
  { value: 'acknowledgements', label: 'Acknowledgements' },
  { value: 'aboutAuthor', label: 'About the author' },
  { value: 'alsoBy', label: 'Also by' },
  { value: 'blank', label: 'Blank page' },
];

const UNNUMBERED = 'No page number, and not listed in the contents.';
const LISTED_AFTER_STORY = 'Numbered, and listed in the contents when it follows the story.';
const LISTED = 'Numbered, and listed in the contents.';

export const MATTER_KIND_NOTES: Readonly<Record<MatterKind, string>> = {
  dedication: UNNUMBERED,
  epigraph: UNNUMBERED,
  copyright: UNNUMBERED,
  foreword: LISTED_AFTER_STORY,
  preface: LISTED_AFTER_STORY,
  prologueNote: LISTED_AFTER_STORY,
  afterword: LISTED,
  acknowledgements: LISTED,
  aboutAuthor: LISTED,
  alsoBy: LISTED,
  blank: 'Prints nothing at all — no title, no page number, no contents entry.',
};

/** What the page's effective kind means in print. */
export function matterKindNote(page: Pick<MatterItem, 'kind' | 'title'>): string {
  const kind = matterKind(page);
  return kind === undefined ? LISTED_AFTER_STORY : MATTER_KIND_NOTES[kind];
}

export const INCLUDE_IN_OPTIONS: readonly { value: '' | 'ebook' | 'print'; label: string }[] = [
  { value: '', label: 'The ebook and the paperback' },
  { value: 'ebook', label: 'The ebook only' },
  { value: 'print', label: 'The paperback only' },
];

export function positionLabel(position: MatterPosition): string {
  return position === 'front' ? 'Front matter' : 'Back matter';
}
