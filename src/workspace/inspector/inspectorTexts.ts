// The inspector's wording and the word target's reading of what is typed.

/** The digits of the text as a number; 0 when there are none. */
export function targetFromText(text: string): number {
  const digits = text.replace(/\D/g, '');
  return digits === '' ? 0 : Number(digits);
}

/** Where a scene sits: "Part · Chapter", without empty titles, the part only when the book has real parts. */
export function scenePlace(partTitle: string, chapterTitle: string, realParts: boolean): string {
  return [realParts ? partTitle : '', chapterTitle].filter((t) => t !== '').join(' · ');
}

export interface CloseTexts {
  /** The first paragraph, split around the folder's name so it can stand in the first ink. */
  before: string;
  folder: string;
  after: string;
}

export function closeProjectTexts(dirty: boolean, folderName: string | undefined): CloseTexts {
  if (dirty) {
    return {
      before: 'You have changes that are not in ',
      folder: folderName ?? 'a folder',
      after: ' yet. Closing empties this project out of the app, so anything unsaved is lost.',
    };
  }
  if (folderName !== undefined) {
    return {
      before: 'This project will be emptied out of the app. Your work stays in ',
      folder: folderName,
      after: ' on disk, and you can open it again from there.',
    };
  }
  return { before: 'This project has no folder on disk, so this cannot be undone.', folder: '', after: '' };
}
