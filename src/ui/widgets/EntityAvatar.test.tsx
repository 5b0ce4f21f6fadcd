// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import * as projectImages from '../../data/pictures/projectImages';
import { useProjectStore } from '../../data/store/useProjectStore';
import { EntityAvatar } from './EntityAvatar';

const anna = { name: 'Anna', type: 'character' as const, portraitImage: 'anna.png' };

describe('EntityAvatar', () => {
  const answers = new Map<string, (url: string | undefined) => void>();
  beforeEach(() => {
    useProjectStore.setState({ currentProjectId: 'p1', filePath: undefined });
    vi.spyOn(projectImages, 'projectImageUrl').mockImplementation(
      (projectId, _folder, name) => new Promise((resolve) => answers.set(`${projectId}/${name}`, resolve)),
    );
  });
  afterEach(() => {
    cleanup();
    answers.clear();
  });

  it('shows the initials on the kind tint until the portrait arrives', async () => {
    render(<EntityAvatar entity={anna} />);
    expect(screen.getByText('AN').className).toContain('entity-tint');
    await act(async () => { answers.get('p1/anna.png')?.('blob:anna'); });
    expect(document.querySelector('img')?.getAttribute('src')).toBe('blob:anna');
  });

  it('drops an answer that comes after the project changed', async () => {
    render(<EntityAvatar entity={anna} />);
    act(() => { useProjectStore.setState({ currentProjectId: 'p2' }); });
    await act(async () => { answers.get('p1/anna.png')?.('blob:old'); });
    expect(document.querySelector('img')).toBeNull();
    await act(async () => { answers.get('p2/anna.png')?.(undefined); });
    screen.getByText('AN');
  });
});
