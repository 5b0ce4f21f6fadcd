// The story bible in the browser: entry lists and pages on the entry rails,
// found by their visible labels.
import assert from 'node:assert/strict';

async function newProject(page) {
  await page.goto('/');
  await page.getByRole('button', { name: 'New project' }).click();
  await page.getByPlaceholder('The salt road').fill('Salt');
  await page.getByRole('button', { name: 'Create' }).click();
}

// The list's "New <kind>" button; an entry of the default name has the same name, and stands above it.
const newEntryButton = (page, kind) => page.getByRole('button', { name: `New ${kind}`, exact: true }).last();

async function newCharacter(page, name) {
  await page.getByRole('button', { name: 'Characters', exact: true }).click();
  await newEntryButton(page, 'character').click();
  await page.getByRole('button', { name: 'Rename' }).click();
  const field = page.getByRole('textbox', { name: 'Name' });
  await field.fill(name);
  await field.press('Enter');
  await page.getByRole('heading', { name, level: 1 }).waitFor();
}

export const storyBibleCases = [
  {
    name: 'a new character keeps everything typed quickly into two fields in turn',
    async run({ page, problems }) {
      await newProject(page);
      await page.getByRole('button', { name: 'Characters', exact: true }).click();
      await page.getByText('Nothing here yet.').waitFor();
      await newEntryButton(page, 'character').click();
      await page.getByRole('heading', { name: 'New character', level: 1 }).waitFor();
      const age = page.getByRole('textbox', { name: 'Age' });
      const occupation = page.getByRole('textbox', { name: 'Occupation' });
      await age.pressSequentially('forty-two', { delay: 5 });
      await occupation.pressSequentially('lighthouse keeper', { delay: 5 });
      await age.pressSequentially(' or so', { delay: 5 });
      // Away to another rail and back: the page is drawn again from the store.
      await page.getByRole('button', { name: 'Locations', exact: true }).click();
      await page.getByText('Select a location on the left, or create one.').waitFor();
      await page.getByRole('button', { name: 'Characters', exact: true }).click();
      await page.waitForFunction(() => document.querySelector('textarea[placeholder="—"]')?.value === 'forty-two or so');
      assert.equal(await occupation.inputValue(), 'lighthouse keeper');
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'a portrait asks for a project folder first in the browser',
    async run({ page }) {
      await newProject(page);
      await newCharacter(page, 'Maren');
      assert.equal(await page.getByText('MA', { exact: true }).count(), 2);
      await page.getByRole('button', { name: 'Portrait' }).click();
      await page.getByText('Save the project to a folder first, so there is somewhere to keep the image.').waitFor();
    },
  },
  {
    name: 'two related entries show the relationship mirrored, and a rename reaches the list',
    async run({ page, problems }) {
      await newProject(page);
      await newCharacter(page, 'Ann');
      await newCharacter(page, 'Ben');
      await page.getByRole('button', { name: 'Add relationship' }).click();
      const dialog = page.getByRole('dialog', { name: 'Add relationship' });
      await dialog.getByRole('combobox', { name: 'Who' }).selectOption({ label: 'Ann' });
      await dialog.getByRole('button', { name: 'Spouse' }).click();
      await dialog.getByRole('button', { name: 'Add', exact: true }).click();
      await page.getByText('Linked Ben and Ann.').waitFor();
      await page.getByRole('navigation', { name: 'Characters' }).getByRole('button', { name: 'Ann' }).click();
      const relationships = page.getByRole('region', { name: 'Relationships' });
      await relationships.getByText('Ben').waitFor();
      assert.match(await relationships.innerText(), /spouse/);
      await page.getByRole('button', { name: 'Rename' }).click();
      await page.getByRole('textbox', { name: 'Name' }).fill('Anna');
      await page.getByRole('button', { name: 'Apply' }).click();
      await page.getByText('Names updated.').waitFor();
      await page.getByRole('navigation', { name: 'Characters' }).getByRole('button', { name: 'Anna' }).waitFor();
      assert.deepEqual(problems, []);
    },
  },
];
