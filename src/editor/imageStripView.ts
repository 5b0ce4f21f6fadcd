// The one-line bar that stands for a picture in scenes and matter pages:
// thumbnail, file name, alt text, print-resolution note, width and a button
// that opens the picture. Its field and choice belong to the strip, not to
// the text, so every event inside it stays out of the editor.

import type { Node as PmNode } from '@tiptap/pm/model';
import type { NodeView } from '@tiptap/pm/view';
import type { NodeViewRendererProps } from '@tiptap/core';

import { IMAGE_PLACEMENTS, type BundleImageOptions, type ImagePlacement } from './extensions/bundleImage';
import { nodeImageUrl } from './imageFullView';

const SVG_NS = 'http://www.w3.org/2000/svg';
const OPEN_ICON_PATHS = ['M15 3h6v6', 'M10 14 21 3', 'M18 13v6a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h6'];

function element<K extends keyof HTMLElementTagNameMap>(tag: K, className: string): HTMLElementTagNameMap[K] {
  const el = document.createElement(tag);
  el.className = className;
  return el;
}

function openIcon(): SVGSVGElement {
  const svg = document.createElementNS(SVG_NS, 'svg');
  for (const [name, value] of Object.entries({
    width: '15', height: '15', viewBox: '0 0 24 24', fill: 'none', stroke: 'currentColor',
    'stroke-width': '2', 'stroke-linecap': 'round', 'stroke-linejoin': 'round', 'aria-hidden': 'true',
  })) svg.setAttribute(name, value);
  for (const d of OPEN_ICON_PATHS) {
    const path = document.createElementNS(SVG_NS, 'path');
    path.setAttribute('d', d);
    svg.append(path);
  }
  return svg;
}

const textAttr = (node: PmNode, name: string): string => (typeof node.attrs[name] === 'string' ? node.attrs[name] : '');

export function imageStripView(props: NodeViewRendererProps, options: BundleImageOptions): NodeView {
  let node = props.node;
  const name = textAttr(node, 'name');
  // The picture the strip was drawn for: a strip is kept only while these
  // stay, so a document loaded in its place (another scene, another
  // project) never shows the picture of the one before.
  const projectId = options.getProjectId();
  const bundleDir = options.getBundleDir();
  const dom = element('div', 'bundle-image-strip');
  dom.contentEditable = 'false';

  const thumb = element('img', 'bundle-image-thumb');
  thumb.alt = '';
  void nodeImageUrl(node, options)?.then((address) => {
    if (address) thumb.src = address;
  });

  const text = element('div', 'bundle-image-text');
  const nameLine = element('p', 'bundle-image-name');
  nameLine.textContent = name === '' ? 'No image chosen' : name;
  const alt = element('input', 'bundle-image-alt');
  alt.placeholder = 'Describe it for a reader who cannot see it';
  alt.title = 'What a reader using a screen reader is told this picture is';
  text.append(nameLine, alt);

  const note = element('p', 'bundle-image-resolution');
  const placement = element('select', 'ui-select bundle-image-placement');
  placement.setAttribute('aria-label', 'How wide the image runs');
  for (const option of IMAGE_PLACEMENTS) placement.append(new Option(option.label, option.value));

  const open = element('button', 'ui-icon-btn ui-icon-btn-sm bundle-image-open');
  open.type = 'button';
  open.title = 'View the image';
  open.setAttribute('aria-label', 'View the image');
  open.append(openIcon());
  open.addEventListener('click', () => { options.onOpen(name); });

  const showAlt = (value: string): void => {
    if (alt.value !== value) alt.value = value;
    alt.dataset.missing = value.trim() === '' ? 'yes' : '';
  };
  const askNote = (): void => {
    note.textContent = '';
    note.dataset.grade = '';
    if (name === '') return;
    const asked = placement.value;
    options
      .describeResolution(name, placement.value as ImagePlacement)
      .then((answer) => {
        // An answer for a width chosen before the latest one is dropped.
        if (asked !== placement.value) return;
        note.textContent = answer?.text ?? '';
        note.dataset.grade = answer?.grade ?? '';
      })
      .catch(() => undefined);
  };
  const write = (attr: string, value: string): void => {
    const pos = props.getPos();
    if (typeof pos !== 'number') return;
    props.editor.view.dispatch(props.editor.state.tr.setNodeAttribute(pos, attr, value));
  };

  showAlt(textAttr(node, 'alt'));
  placement.value = textAttr(node, 'placement') || 'full';
  alt.addEventListener('input', () => {
    showAlt(alt.value);
    write('alt', alt.value);
  });
  placement.addEventListener('change', () => {
    write('placement', placement.value);
    askNote();
  });
  askNote();

  dom.append(thumb, text, note, placement, open);
  return {
    dom,
    update(next) {
      if (next.type !== node.type || textAttr(next, 'name') !== name) return false;
      if (options.getProjectId() !== projectId || options.getBundleDir() !== bundleDir) return false;
      node = next;
      showAlt(textAttr(next, 'alt'));
      placement.value = textAttr(next, 'placement') || 'full';
      return true;
    },
    stopEvent: () => true,
    ignoreMutation: () => true,
  };
}
