// The Project tab: title, author, word target, cover, parts, and closing.

import { LogOut } from 'lucide-react';
import { useState } from 'react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { CommitInput, LabelledField, blurOnEnterOrEscape } from '../../ui/widgets';
import { CloseProjectDialog } from './CloseProjectDialog';
import { SceneFieldsEditor } from '../views';
import { CoverChooser } from './CoverChooser';
import { targetFromText } from './inspectorTexts';
import { LiveField } from './LiveField';
import { PartRows } from './PartRows';
import { saveBeforeClose, saveBeforeCloseLabel } from './saveBeforeClose';

const store = () => useProjectStore.getState();
const FIELD = 'w-full rounded border border-line bg-surface-0 px-2 py-1 text-sm text-ink-1 focus:border-line-strong focus:outline-none';

function CloseProject() {
  const project = useProjectStore((s) => s.manuscript?.project);
  const filePath = useProjectStore((s) => s.filePath);
  const dirty = useProjectStore((s) => s.dirty);
  const projectCount = useProjectStore((s) => s.projects.length);
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  if (!project) return null;
  const saveLabel = saveBeforeCloseLabel(filePath, dirty);
  const remove = () => {
    setOpen(false);
    void store().removeProject(project.id);
  };
  return (
    <>
      <button type="button" className="ui-btn ui-btn-outline ui-btn-block mt-5 flex items-center justify-center gap-1.5 py-1.5 text-xs hover:text-danger" onClick={() => { setOpen(true); }}>
        <LogOut size={13} aria-hidden />
        Close this project
      </button>
      {open && (
        <CloseProjectDialog
          title={project.title}
          filePath={filePath}
          dirty={dirty}
          last={projectCount <= 1}
          busy={busy}
          saveLabel={saveLabel}
          onCancel={() => { setOpen(false); }}
          onCloseWithout={remove}
          onSaveAndClose={() => {
            setBusy(true);
            void saveBeforeClose().then((saved) => {
              setBusy(false);
              if (saved) remove();
            });
          }}
        />
      )}
    </>
  );
}

export function ProjectPanel() {
  const project = useProjectStore((s) => s.manuscript?.project);
  if (!project) return <p className="text-xs text-ink-3">No project open.</p>;
  return (
    <div className="flex flex-col gap-3">
      <h2 className="text-sm font-medium text-ink-1">Project</h2>
      <LabelledField label="Title">
        <CommitInput value={project.title} className={FIELD} onKeyDown={blurOnEnterOrEscape} onCommit={(title) => void store().patchProject({ title })} />
      </LabelledField>
      <LabelledField label="Author">
        <CommitInput value={project.author} placeholder="For the title page" className={FIELD} onKeyDown={blurOnEnterOrEscape} onCommit={(author) => void store().patchProject({ author })} />
      </LabelledField>
      <LabelledField label="Word target">
        <LiveField
          value={String(project.targetWords)}
          inputMode="numeric"
          className={FIELD}
          onWrite={(text) => void store().patchProject({ targetWords: targetFromText(text) })}
        />
      </LabelledField>
      <CoverChooser />
      <SceneFieldsEditor />
      <PartRows />
      <CloseProject />
    </div>
  );
}
