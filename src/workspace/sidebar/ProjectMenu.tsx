// The list of projects under the tree's title, with new, open and settings.

import { Check, FolderOpen, Plus, SlidersHorizontal } from 'lucide-react';
import { useRef, type ReactNode, type RefObject } from 'react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { usePopoverClose } from './usePopoverClose';

export interface ProjectMenuProps {
  onClose: () => void;
  onNewProject: () => void;
  onOpenFile?: (() => void) | undefined;
  onOpenSettings: () => void;
  anchorRef: RefObject<HTMLElement | null>;
}

function MenuAction({ icon, label, onClick }: { icon: ReactNode; label: string; onClick: () => void }) {
  return (
    <button type="button" role="menuitem" onClick={onClick} className="flex w-full items-center gap-2 rounded px-2 py-1.5 text-left text-sm text-ink-1 hover:bg-raised-hover">
      {icon}
      {label}
    </button>
  );
}

export function ProjectMenu({ onClose, onNewProject, onOpenFile, onOpenSettings, anchorRef }: ProjectMenuProps) {
  const menuRef = useRef<HTMLDivElement | null>(null);
  // Fixed under its anchor, so a narrow panel that hides its overflow does not cut it off.
  const place = (menu: HTMLDivElement | null) => {
    menuRef.current = menu;
    const anchor = anchorRef.current?.getBoundingClientRect();
    if (!menu || !anchor) return;
    menu.style.top = `${String(anchor.bottom + 4)}px`;
    menu.style.left = `${String(Math.max(8, Math.min(anchor.left, window.innerWidth - menu.offsetWidth - 8)))}px`;
  };
  const projects = useProjectStore((s) => s.projects);
  const currentId = useProjectStore((s) => s.currentProjectId);
  usePopoverClose(menuRef, anchorRef, onClose);
  const then = (action: () => void) => () => {
    onClose();
    action();
  };
  return (
    <div ref={place} role="menu" aria-label="Projects" className="fixed z-30 w-[16rem] rounded-lg border border-line-strong bg-raised p-1 shadow-xl">
      <p className="px-2 pb-1 pt-1.5 text-[0.65rem] uppercase tracking-widest text-ink-3">Projects</p>
      <ul className="max-h-[16rem] overflow-y-auto">
        {projects.map((project) => (
          <li key={project.id}>
            <button
              type="button"
              role="menuitem"
              onClick={then(() => {
                if (project.id !== currentId) void useProjectStore.getState().switchProject(project.id);
              })}
              className="flex w-full items-center gap-2 rounded px-2 py-1.5 text-left text-sm text-ink-1 hover:bg-raised-hover"
            >
              <span className="flex w-4 shrink-0 justify-center">{project.id === currentId && <Check size={14} strokeWidth={2.5} aria-label="Open now" />}</span>
              <span className="min-w-0 truncate" title={project.title}>{project.title}</span>
            </button>
          </li>
        ))}
      </ul>
      <div className="my-1 h-px bg-line" />
      <MenuAction icon={<Plus size={15} aria-hidden />} label="New project…" onClick={then(onNewProject)} />
      {onOpenFile && <MenuAction icon={<FolderOpen size={15} aria-hidden />} label="Open project…" onClick={then(onOpenFile)} />}
      <MenuAction icon={<SlidersHorizontal size={15} aria-hidden />} label="Project settings" onClick={then(onOpenSettings)} />
    </div>
  );
}
