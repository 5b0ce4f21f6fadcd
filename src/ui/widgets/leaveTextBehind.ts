// WebKit types into a text selection left in an editable region even while
// the focus is on a button elsewhere, and hands the focus back to that
// region as it does: a key meant for a dialog would land in the text behind
// it, and where the editor did not expect it. A dialog taking the focus lets
// go of that selection first; the editor puts its own back once it has the
// focus again.

/** Lets go of the document's selection when it lies in editable text outside `keep`. */
export function leaveTextBehind(keep: HTMLElement): void {
  const selection = document.getSelection();
  const anchor = selection?.anchorNode;
  if (!selection || !anchor || keep.contains(anchor)) return;
  const editable = (anchor instanceof Element ? anchor : anchor.parentElement)?.closest('[contenteditable]');
  if (editable && editable.getAttribute('contenteditable') !== 'false') selection.removeAllRanges();
}
