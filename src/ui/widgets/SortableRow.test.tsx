// @vitest-environment jsdom
import { DndContext } from '@dnd-kit/core';
import { SortableContext } from '@dnd-kit/sortable';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';

import { SortableRow } from './SortableRow';

function list(disabled = false) {
  render(
    <DndContext>
      <SortableContext items={['a', 'b']}>
        <SortableRow id="a" disabled={disabled}><span>Dawn</span></SortableRow>
        <SortableRow id="b" disabled={disabled}><span>Dusk</span></SortableRow>
      </SortableContext>
    </DndContext>,
  );
}

const icons = () => document.querySelectorAll('svg').length;

describe('SortableRow', () => {
  afterEach(cleanup);

  it('draws the grip icon only on the row under the pointer or with the focused grip', () => {
    list();
    const [first, second] = screen.getAllByRole('button', { name: 'Reorder' });
    const row = screen.getByText('Dawn').parentElement;
    if (!first || !second || !row) throw new Error('missing rows');
    expect(icons()).toBe(0);
    fireEvent.pointerEnter(row);
    expect(first.querySelector('svg')).not.toBeNull();
    expect(icons()).toBe(1);
    fireEvent.focus(second);
    expect(icons()).toBe(2);
    fireEvent.pointerLeave(row);
    fireEvent.blur(second);
    expect(icons()).toBe(0);
  });

  it('leaves a disabled row without a grip', () => {
    list(true);
    expect(screen.queryAllByRole('button', { name: 'Reorder' })).toHaveLength(0);
    expect(screen.getByText('Dawn')).toBeTruthy();
  });
});
