import { useMemo, useState } from 'react';

import { galleryImages } from '../data/pictures/entityImages';
import { findById, scenesMentioning } from '../data/operations/selectors';
import { useProjectStore } from '../data/store/useProjectStore';
import { actions } from './storeActions';
import { filledSections } from './fieldSections';
import { FullSizeImageViewer } from './FullSizeImageViewer';
import { relationshipsOf } from './relationships';
import { SheetFieldRow, SheetGallery, SheetHeading, SheetPortrait } from './sheetParts';
import './storyBible.css';

const SCENES_SHOWN = 3;

// The read-only summary of one entry in an inspector tab, beside the manuscript.
export function EntitySheet({ entityId }: { entityId: string }) {
  const entities = useProjectStore((s) => s.entities);
  const manuscript = useProjectStore((s) => s.manuscript);
  const [viewing, setViewing] = useState<string | undefined>();
  const [allScenes, setAllScenes] = useState(false);
  const entity = findById(entities, entityId);
  const scenes = useMemo(() => scenesMentioning(manuscript, entityId), [manuscript, entityId]);
  const relationships = useMemo(() => relationshipsOf(entities, entityId), [entities, entityId]);

  if (!entity) return <p className="p-4 text-xs text-ink-3">That entry no longer exists.</p>;
  const gallery = galleryImages(entity);
  const shownScenes = allScenes ? scenes : scenes.slice(0, SCENES_SHOWN);

  return (
    <article aria-label={entity.name} className="flex flex-col p-4 text-ink-1">
      <SheetPortrait entity={entity} onView={setViewing} />
      <h2 className="mt-3 text-center text-lg font-medium">{entity.name}</h2>
      <div className="mt-1 flex flex-wrap justify-center gap-1">
        {entity.role !== '' && (
          <span className="entity-tint story-chip" data-entity-type={entity.type}>
            {entity.role}
          </span>
        )}
        {entity.aliases.map((alias, i) => (
          <span key={`${String(i)}:${alias}`} className="story-chip">
            {alias}
          </span>
        ))}
      </div>
      {entity.summary.trim() !== '' && <p className="mt-3 font-serif text-xs leading-relaxed text-ink-2">{entity.summary.replace(/\s+/g, ' ')}</p>}
      <SheetGallery images={gallery} onView={setViewing} />
      {filledSections(entity.fields).map((section) => (
        <section key={section.group} aria-label={section.group}>
          <SheetHeading>{section.group}</SheetHeading>
          <dl className="flex flex-col gap-1">
            {section.fields.map((field) => (
              <SheetFieldRow key={field.id} label={field.label} value={field.value.replace(/\s+/g, ' ')} />
            ))}
          </dl>
        </section>
      ))}
      {relationships.length > 0 && (
        <section aria-label="Relationships">
          <SheetHeading>Relationships</SheetHeading>
          <ul className="flex flex-col gap-0.5 text-xs">
            {relationships.map((line) => (
              <li key={`${line.ownerId}/${line.id}`}>
                <span className="text-accent">{line.otherName}</span>
                {line.label !== '' && <span className="text-ink-2"> — {line.label}</span>}
              </li>
            ))}
          </ul>
        </section>
      )}
      <section aria-label="Appears in">
        <SheetHeading>
          Appears in {scenes.length} {scenes.length === 1 ? 'scene' : 'scenes'}
        </SheetHeading>
        {scenes.length === 0 && <p className="text-xs italic text-ink-3">Not mentioned yet.</p>}
        <ul className="flex flex-col">
          {shownScenes.map((scene) => (
            <li key={scene.id}>
              <button type="button" className="w-full truncate rounded px-1 py-0.5 text-left text-xs text-ink-2 hover:bg-surface-2 hover:text-ink-1" onClick={() => { actions().selectScene(scene.id); }}>
                {scene.title}
              </button>
            </li>
          ))}
        </ul>
        {!allScenes && scenes.length > SCENES_SHOWN && (
          <button type="button" className="ui-btn mt-1 text-xs" onClick={() => { setAllScenes(true); }}>
            Show all {scenes.length}
          </button>
        )}
      </section>
      {viewing !== undefined && (
        <FullSizeImageViewer name={viewing} caption={gallery.find((image) => image.name === viewing)?.caption} onClose={() => { setViewing(undefined); }} />
      )}
    </article>
  );
}
