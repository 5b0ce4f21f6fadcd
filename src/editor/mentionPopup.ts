// Draws the mention popup for the "@" suggestion: one row per entry, the
// first selected, moved with the arrow keys and chosen with Enter, Tab or
// the pointer. Placed under the "@" and its query inside the pane's root.

import type { SuggestionKeyDownProps, SuggestionProps } from '@tiptap/suggestion';

export interface MentionItem {
  id: string;
  /** What is inserted: the name, or the alias the query found. */
  label: string;
  name: string;
  type: string;
  detail: string;
}

type PopupProps = SuggestionProps<MentionItem, MentionItem>;

export interface MentionPopupRenderer {
  onStart: (props: PopupProps) => void;
  onUpdate: (props: PopupProps) => void;
  onKeyDown: (props: SuggestionKeyDownProps) => boolean;
  onExit: () => void;
}

const POPUP_GAP_PX = 6;

export function mentionPopup(getContainer: () => HTMLElement | null): MentionPopupRenderer {
  let popup: HTMLDivElement | undefined;
  let props: PopupProps | undefined;
  let selected = 0;

  const choose = (index: number): void => {
    const item = props?.items[index];
    if (item && props) props.command(item);
  };

  const draw = (): void => {
    if (!popup || !props) return;
    // While the entries are being looked up, the rows shown stay.
    if (props.loading) return;
    const rows = props.items.map((item, index) => {
      const row = document.createElement('button');
      row.type = 'button';
      row.className = index === selected ? 'mention-popup-item is-selected' : 'mention-popup-item';
      const main = document.createElement('span');
      main.className = 'mention-popup-name entity-tint';
      main.dataset.entityType = item.type;
      main.textContent = item.label;
      row.append(main);
      if (item.detail !== '') {
        const detail = document.createElement('span');
        detail.className = 'mention-popup-detail';
        detail.textContent = item.detail;
        row.append(detail);
      }
      // Pressing, not clicking: the editor keeps its focus and selection.
      row.addEventListener('mousedown', (event) => {
        event.preventDefault();
        choose(index);
      });
      row.addEventListener('mousemove', () => {
        if (selected === index) return;
        selected = index;
        draw();
      });
      return row;
    });
    if (rows.length === 0) {
      const empty = document.createElement('p');
      empty.className = 'mention-popup-empty';
      empty.textContent = 'No matches';
      popup.replaceChildren(empty);
    } else {
      popup.replaceChildren(...rows);
    }
  };

  const place = (): void => {
    const container = getContainer();
    const rect = props?.clientRect?.();
    if (!popup || !container || !rect) return;
    const box = container.getBoundingClientRect();
    popup.style.left = `${String(rect.left - box.left)}px`;
    popup.style.top = `${String(rect.bottom - box.top + POPUP_GAP_PX)}px`;
  };

  const remove = (): void => {
    popup?.remove();
    popup = undefined;
    props = undefined;
  };

  return {
    onStart(next) {
      const container = getContainer();
      if (!container) return;
      props = next;
      selected = 0;
      popup = document.createElement('div');
      popup.className = 'mention-popup';
      container.append(popup);
      draw();
      place();
    },
    onUpdate(next) {
      props = next;
      if (selected >= next.items.length) selected = 0;
      draw();
      place();
    },
    onKeyDown({ event }) {
      if (!popup || !props) return false;
      const count = props.items.length;
      if (event.key === 'Escape') {
        remove();
        return true;
      }
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        if (count === 0) return true;
        selected = (selected + (event.key === 'ArrowDown' ? 1 : count - 1)) % count;
        draw();
        return true;
      }
      if (event.key === 'Enter' || event.key === 'Tab') {
        if (count === 0) return false;
        choose(selected);
        return true;
      }
      return false;
    },
    onExit: remove,
  };
}
