// The dialogs that hold fields, opened with the pointer as an author would:
// each puts the focus in its first field as it opens, so typing lands there,
// and gives it back to the button that opened it as it closes.
import assert from 'node:assert/strict';

import { openFixture } from './editorFixture.mjs';

const focused = (locator) => locator.evaluate((element) => element === document.activeElement);

/** Opens a dialog with `opener`, checks the focus is in `field`, runs `inside`, closes with Escape and checks the focus is back. */
async function roundTrip(page, what, opener, field, inside = async () => {}) {
  await opener.click();
  const dialog = page.getByRole('dialog');
  await dialog.waitFor();
  await page.waitForFunction(() => document.activeElement?.closest('[role=dialog]')?.contains(document.activeElement) && document.activeElement.matches('input, textarea, select'), null, { timeout: 5000 })
    .catch(() => { throw new Error(`${what}: no field of the dialog has the focus`); });
  assert.ok(await focused(field(dialog)), `${what}: the focus is not in its first field`);
  await inside(dialog);
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  assert.ok(await focused(opener), `${what}: the focus did not come back to the button that opened it`);
}

export const dialogFocusCases = [
  {
    name: 'every dialog with fields takes the focus to its first field as it opens and gives it back as it closes',
    async run({ page, problems }) {
      await openFixture(page);

      await page.getByRole('button', { name: 'Characters', exact: true }).click();
      await page.getByRole('navigation', { name: 'Characters' }).getByRole('button', { name: /^Ann\b/ }).first().click();
      await page.getByRole('heading', { name: 'Ann', level: 1 }).waitFor();
      await roundTrip(page, 'Rename', page.getByRole('button', { name: 'Rename' }), (d) => d.getByRole('textbox', { name: 'Name' }), async (dialog) => {
        await page.keyboard.type('e');
        assert.equal(await dialog.getByRole('textbox', { name: 'Name' }).inputValue(), 'Anne');
        // A new alias row takes the focus, so the alias is typed straight in.
        await dialog.getByRole('button', { name: 'Add alias' }).click();
        const added = dialog.getByPlaceholder('Alias').last();
        assert.ok(await focused(added), 'the added alias field does not have the focus');
        await page.keyboard.type('Nan');
        assert.equal(await added.inputValue(), 'Nan');
      });
      // Escape threw the edits away.
      await page.getByRole('heading', { name: 'Ann', level: 1 }).waitFor();

      await roundTrip(page, 'Add relationship', page.getByRole('button', { name: 'Add relationship' }), (d) => d.getByRole('textbox').first());
      await roundTrip(page, 'the prompt for a new section', page.getByRole('button', { name: 'Add section' }), (d) => d.getByRole('textbox'));

      await page.getByRole('button', { name: 'Manuscript', exact: true }).first().click();
      await page.locator('.ProseMirror').waitFor();
      await roundTrip(page, 'Add a field', page.getByRole('button', { name: 'Add a field' }), (d) => d.locator('input, select, textarea').first());
      await roundTrip(page, 'Writing sprint', page.getByRole('button', { name: 'Start a sprint' }), (d) => d.getByRole('textbox', { name: 'Custom length in minutes' }));
      assert.deepEqual(problems, []);
    },
  },
];
