import { useProjectStore } from '../data/store/useProjectStore';
import { Modal } from '../ui/widgets';
import { shapePhrase } from './importSummary';

export interface ImportArrangeDialogProps {
  fileName: string;
  parts: number;
  chapters: number;
  scenes: number;
  onClose: () => void;
}

// What the arrange step is for, shown over a freshly imported manuscript.
export function ImportArrangeDialog({ fileName, parts, chapters, scenes, onClose }: ImportArrangeDialogProps) {
  const warnings = useProjectStore((s) => s.importWarnings);
  return (
    <Modal title="Arrange it, then import" onClose={onClose} wide>
      <div className="flex flex-col gap-3 text-xs leading-relaxed text-ink-2">
        <p className="text-sm text-ink-1">
          {fileName === '' ? 'Your manuscript' : <em>{fileName}</em>} came through as {shapePhrase({ parts, chapters, scenes })}.
        </p>
        <p>
          Chapters and scene breaks were found from the way the document is laid out, so some will be wrong — a heading that was
          never styled as one, or a line that only looked like a title. Sorting that out is what this step is for.
        </p>
        <div className="flex flex-col gap-2 rounded-lg bg-surface-2 p-3">
          <p>
            <strong className="text-ink-1">Nothing has been saved yet.</strong> This step is for getting the shape right: moving
            chapters and scenes, splitting one where a break was missed, joining two that should not be apart, renaming what came
            through wrong.
          </p>
          <p>
            <strong className="text-ink-1">It is not the place to start writing.</strong> The whole app is around you and nothing
            stops you using it, but pictures cannot be added until the project has a folder to keep them in — and anything else you
            make now rides on an import you could still discard. Get the shape right, import, then write.
          </p>
        </div>
        {warnings.length > 0 && (
          <section aria-label="Some things did not come across" className="rounded-lg border border-line-strong p-3">
            <h3 className="mb-1 font-medium text-ink-1">Some things did not come across</h3>
            <ul className="flex flex-col gap-1">
              {warnings.map((warning) => (
                <li key={warning}>{warning}</li>
              ))}
            </ul>
          </section>
        )}
        <p>
          When it reads the way it should, click <strong className="text-ink-1">Import</strong> in the bar at the top. You will
          choose where to keep the project, and you can carry on editing it afterwards.
        </p>
        <button type="button" className="ui-btn ui-btn-solid ui-btn-block" autoFocus onClick={onClose}>
          Start arranging
        </button>
      </div>
    </Modal>
  );
}
