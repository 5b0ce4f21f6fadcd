// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { appDb } from '../data/records/db';
import type { EntityImage } from '../data/records/records';
import { openBook, resetStore, state } from '../data/store/storeTestSupport';
import { entityRecord, mention, required, storedDoc, text } from '../data/records/testSupport';
import { EntityList } from './EntityList';
import { EntitySheet } from './EntitySheet';
import { EntryPicker } from './EntryPicker';
import * as projectImages from '../data/pictures/projectImages';
import { GalleryTile } from './EntityGallery';
import { FullSizeImageViewer } from './FullSizeImageViewer';
import { RenameEntityDialog } from './RenameEntityDialog';

beforeEach(async () => {
  await resetStore();
  await openBook({ P: { C: ['S1', 'S2', 'S3', 'S4'] } });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the entry list', () => {
  it('starts empty and makes entries with free default names, selected', async () => {
    await appDb.entities.add(entityRecord('lore1', 'new faction', [], { type: 'lore' }));
    await state().load();
    const user = userEvent.setup();
    render(<EntityList type="faction" />);
    expect(screen.getByRole('heading', { name: 'Factions' })).toBeInTheDocument();
    expect(screen.getByText('Nothing here yet.')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'New faction' }));
    await user.click(screen.getByRole('button', { name: 'New faction' }));
    const list = screen.getByRole('navigation', { name: 'Factions' });
    await waitFor(() => { expect(within(list).getAllByRole('listitem').map((li) => li.textContent)).toEqual(['NENew faction 2', 'NENew faction 3']); });
    expect(within(list).getByRole('button', { current: true })).toHaveTextContent('New faction 3');
  });
});

describe('the rename dialog', () => {
  beforeEach(async () => {
    await appDb.entities.bulkAdd([entityRecord('ann', 'Ann', ['Annie']), entityRecord('bo', 'Bo')]);
    const ann = [text('Ann', mention('ann'))];
    await appDb.scenes.update('S1', { content: storedDoc(ann, ann) });
    await appDb.scenes.update('S2', { content: storedDoc(ann, [text('ann', mention('ann'))]) });
    await state().load();
  });
  const entity = () => required(state().entities.find((e) => e.id === 'ann'));

  it('counts the exact name, rewrites it everywhere and says in how many scenes', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(<RenameEntityDialog entity={entity()} onClose={onClose} />);
    const name = await screen.findByRole('textbox', { name: 'Name' });
    expect(screen.getByText('3 uses')).toBeInTheDocument();
    await user.clear(name);
    await user.type(name, 'Anna');
    expect(screen.getByText('3 linked mentions will be updated.')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Apply' }));
    await waitFor(() => { expect(onClose).toHaveBeenCalled(); });
    expect(state().notice).toBe('Names updated in 2 scenes.');
    expect(entity().name).toBe('Anna');
    expect((await appDb.scenes.get('S2'))?.content).toBe(storedDoc([text('Anna', mention('ann'))], [text('ann', mention('ann'))]));
  });

  it('blocks Apply on a clash with another entry, until the row is removed', async () => {
    const user = userEvent.setup();
    render(<RenameEntityDialog entity={entity()} onClose={vi.fn()} />);
    const alias = await screen.findByRole('textbox', { name: 'Alias' });
    await user.clear(alias);
    await user.type(alias, 'BO{Enter}');
    expect(screen.getByText('Already used by Bo.')).toBeInTheDocument();
    expect(screen.getByText('Names must be unique. Change or remove the highlighted rows.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Apply' })).toBeDisabled();
    await user.click(screen.getByRole('button', { name: 'Remove alias' }));
    expect(screen.queryByText('Already used by Bo.')).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Keep alias' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Apply' })).toBeEnabled();
    expect(entity().aliases).toEqual(['Annie']);
  });
});

describe('the entry picker', () => {
  beforeEach(async () => {
    await appDb.entities.bulkAdd([entityRecord('ann', 'Ann', ['the captain']), entityRecord('bo', 'Bo')]);
    await state().load();
  });

  it('finds an entry by alias and opens its tab on Enter', async () => {
    const user = userEvent.setup();
    render(<EntryPicker />);
    await user.click(screen.getByRole('button', { name: 'Open an entry' }));
    expect(screen.getByRole('button', { name: 'Open an entry' })).toHaveAttribute('aria-expanded', 'true');
    await user.type(screen.getByRole('searchbox', { name: 'Find or create' }), 'capt');
    expect(screen.getByRole('button', { name: /Ann/ })).toHaveTextContent('the captain');
    await user.keyboard('{Enter}');
    expect(state().tabs.at(-1)).toEqual({ id: 'entity:ann', label: 'Ann', kind: 'entity', entityId: 'ann' });
    expect(state().activeTabId).toBe('entity:ann');
    expect(screen.queryByRole('searchbox')).not.toBeInTheDocument();
  });

  it('offers the five kinds for a name nobody has, and creates one under it', async () => {
    const user = userEvent.setup();
    render(<EntryPicker />);
    await user.click(screen.getByRole('button', { name: 'Open an entry' }));
    await user.type(screen.getByRole('searchbox', { name: 'Find or create' }), '  Port Ash ');
    expect(screen.getByText('Nothing called “Port Ash”. Create one:')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Location' }));
    await waitFor(() => { expect(state().tabs.at(-1)?.label).toBe('Port Ash'); });
    expect(state().entities.find((e) => e.name === 'Port Ash')?.type).toBe('location');
    await state().undo();
    expect(state().notice).toBe('Undid new entry');
  });
});

describe('the read-only sheet', () => {
  const pictures: EntityImage[] = Array.from({ length: 10 }, (_, i) => ({ name: `p${String(i)}.png`, caption: '' }));

  it('shows filled fields, three thumbnails and the rest counted, and the scenes that mention it', async () => {
    const fields = [
      { id: 'f1', group: 'Basics', label: 'Age', value: '40' },
      { id: 'f2', group: 'Looks', label: 'Build', value: '   ' },
    ];
    await appDb.entities.add(entityRecord('ann', 'Ann', ['Annie'], { role: 'Captain', fields, images: pictures }));
    for (const id of ['S1', 'S2', 'S3', 'S4']) await appDb.scenes.update(id, { content: storedDoc([text('Ann', mention('ann'))]) });
    await state().load();
    const user = userEvent.setup();
    render(<EntitySheet entityId="ann" />);
    expect(screen.getByRole('region', { name: 'Basics' })).toHaveTextContent('Age40');
    expect(screen.queryByRole('region', { name: 'Looks' })).not.toBeInTheDocument();
    const gallery = screen.getByRole('region', { name: 'Gallery' });
    expect(within(gallery).getAllByRole('button', { name: 'View full size' })).toHaveLength(3);
    expect(gallery).toHaveTextContent('+6');
    expect(screen.getByRole('heading', { name: 'Appears in 4 scenes' })).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Show all 4' }));
    await user.click(screen.getByRole('button', { name: 'S4' }));
    expect(state().selectedSceneId).toBe('S4');
  });

  it('says so for an entry that no longer exists', () => {
    render(<EntitySheet entityId="gone" />);
    expect(screen.getByText('That entry no longer exists.')).toBeInTheDocument();
  });
});

describe('the full-size viewer', () => {
  it('says when the picture is missing, and closes on Escape and on a press beside it', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(<FullSizeImageViewer name="gone.png" caption="At sea" onClose={onClose} />);
    expect(await screen.findByText('That image is missing from the project folder.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Close' })).toHaveFocus();
    await user.keyboard('{Escape}');
    await user.click(screen.getByText('At sea'));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe('a picture still being read', () => {
  const views = [
    ['the full-size viewer', () => <FullSizeImageViewer name="sea.png" caption="At sea" onClose={() => undefined} />, 'That image is missing from the project folder.'],
    ['a gallery tile', () => <GalleryTile entityId="ann" image={{ name: 'sea.png', caption: 'At sea' }} onView={() => undefined} onRemove={() => undefined} onCaption={() => Promise.resolve()} />, 'missing'],
  ] as const;

  function pictureReadLater() {
    let answer: (url: string | undefined) => void = () => undefined;
    vi.spyOn(projectImages, 'projectImageUrl').mockReturnValue(new Promise((resolve) => { answer = resolve; }));
    return (url: string | undefined) => { answer(url); };
  }

  it.each(views)('%s shows a neutral place until the picture arrives', async (_name, view, missingText) => {
    const answer = pictureReadLater();
    render(view());
    expect(screen.getByRole('status', { name: 'Loading the picture' })).toBeInTheDocument();
    expect(screen.queryByText(missingText)).toBeNull();
    answer('blob:sea');
    expect(await screen.findByRole('img', { name: 'At sea' })).toHaveAttribute('src', 'blob:sea');
    expect(screen.queryByRole('status', { name: 'Loading the picture' })).toBeNull();
  });

  it.each(views)('%s says "missing" once the picture cannot be had', async (_name, view, missingText) => {
    const answer = pictureReadLater();
    render(view());
    answer(undefined);
    expect(await screen.findByText(missingText)).toBeInTheDocument();
    expect(screen.queryByRole('status', { name: 'Loading the picture' })).toBeNull();
  });
});
