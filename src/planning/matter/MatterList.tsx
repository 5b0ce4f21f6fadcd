import { Plus } from 'lucide-react';
import { useMemo, useRef, useState } from 'react';

import { filterByTitle } from '../../data/operations/outline';
import type { MatterPosition } from '../../data/records/records';
import { useProjectStore } from '../../data/store/useProjectStore';
import { store, storeWrite } from '../storeWrite';
import { MATTER_PAGE_MENU, positionLabel } from './matterMenu';
import { MatterRow } from './MatterRow';
import { SidebarSectionHeader } from './SidebarSectionHeader';
import { useOutsideMouseDown } from './useOutsideMouseDown';

export interface MatterListProps {
  position: MatterPosition;
  /** The left sidebar's name filter. */
  query?: string;
}

/** The front or back matter block of the manuscript tree. */
export function MatterList({ position, query = '' }: MatterListProps) {
  const matter = useProjectStore((s) => s.matter);
  const selectedMatterId = useProjectStore((s) => s.selectedMatterId);
  const [menuOpen, setMenuOpen] = useState(false);
  const opener = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLUListElement>(null);
  useOutsideMouseDown(menuOpen, [opener, menu], () => { setMenuOpen(false); });

  const pages = useMemo(() => filterByTitle(matter.filter((m) => m.position === position), query), [matter, position, query]);
  const label = positionLabel(position);
  const filtering = query.trim() !== '';
  if (filtering && pages.length === 0) return null;

  const toggle = () => { setMenuOpen((open) => !open); };
  const add = (title: string) => {
    setMenuOpen(false);
    storeWrite(store().addMatter(position, title), `add the page ${title}`);
  };

  let head;
  if (filtering) head = <p className="pl-2 text-[0.65rem] font-medium tracking-wider text-ink-3 uppercase">{label}</p>;
  else if (pages.length > 0) {
    head = (
      <SidebarSectionHeader
        label={label}
        rowKey={`matter-${position}`}
        addLabel={`New ${label.toLowerCase()} page`}
        onAdd={toggle}
        addRef={opener}
        addExpanded={menuOpen}
      />
    );
  } else {
    head = (
      <button type="button" ref={opener} className="ui-btn ui-btn-block" aria-expanded={menuOpen} onClick={toggle}>
        <Plus size={14} strokeWidth={2} /> {label}
      </button>
    );
  }

  return (
    <div className="relative flex flex-col gap-0.5">
      {head}
      {menuOpen && (
        <ul
          ref={menu}
          role="menu"
          aria-label={`New ${label.toLowerCase()} page`}
          className="absolute top-full right-0 left-0 z-30 mt-1 rounded-lg border border-line-strong bg-raised p-1 shadow-xl"
        >
          {MATTER_PAGE_MENU[position].map((title) => (
            <li key={title} role="none">
              <button
                type="button"
                role="menuitem"
                className="w-full rounded-md px-2 py-1 text-left text-xs text-ink-1 hover:bg-raised-hover"
                onClick={() => { add(title); }}
              >
                {title}
              </button>
            </li>
          ))}
        </ul>
      )}
      {pages.map((page) => (
        <MatterRow key={page.id} page={page} selected={page.id === selectedMatterId} />
      ))}
    </div>
  );
}
