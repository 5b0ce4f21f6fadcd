// The picture itself, as notes show it; a box saying so when it is missing.

import type { Node as PmNode } from '@tiptap/pm/model';
import type { NodeView } from '@tiptap/pm/view';

import { projectImageUrl } from '../data/pictures/projectImages';
import type { BundleImageOptions } from './extensions/bundleImage';

export const MISSING_IMAGE_TEXT = 'Image missing from the project folder';

export function missingImageBox(): HTMLElement {
  const box = document.createElement('div');
  box.className = 'bundle-image-missing';
  box.textContent = MISSING_IMAGE_TEXT;
  return box;
}

/** The node's picture address, or undefined when it has no name or no project is open. */
export function nodeImageUrl(node: PmNode, options: Pick<BundleImageOptions, 'getProjectId' | 'getBundleDir'>): Promise<string | undefined> | undefined {
  const name = typeof node.attrs.name === 'string' ? node.attrs.name : '';
  const projectId = options.getProjectId();
  if (name === '' || projectId === undefined) return undefined;
  return projectImageUrl(projectId, options.getBundleDir(), name);
}

export function fullImageView(node: PmNode, options: BundleImageOptions): NodeView {
  const holder = document.createElement('div');
  holder.contentEditable = 'false';
  const url = nodeImageUrl(node, options);
  if (!url) {
    holder.append(missingImageBox());
    // A changed node is drawn afresh.
    return { dom: holder, update: () => false };
  }
  const img = document.createElement('img');
  img.className = 'bundle-image';
  img.alt = typeof node.attrs.alt === 'string' ? node.attrs.alt : '';
  holder.append(img);
  void url.then((address) => {
    if (address) img.src = address;
    else img.replaceWith(missingImageBox());
  });
  return { dom: holder, update: () => false };
}
