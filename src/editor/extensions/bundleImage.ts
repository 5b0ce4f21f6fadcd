// A picture from the project's images folder, standing as a block of its own
// in the text. Notes show the picture itself; scenes and matter pages show a
// one-line strip with its name, alt text, width and print note.

import { Node } from '@tiptap/core';

import { fullImageView } from '../imageFullView';
import { imageStripView } from '../imageStripView';

export type ImagePlacement = 'small' | 'half' | 'full' | 'page' | 'wrapLeft' | 'wrapRight';

export const IMAGE_PLACEMENTS: readonly { value: ImagePlacement; label: string }[] = [
  { value: 'small', label: 'Small' },
  { value: 'half', label: 'Half the measure' },
  { value: 'full', label: 'The full measure' },
  { value: 'page', label: 'Its own page' },
  { value: 'wrapLeft', label: 'Text wraps, picture left' },
  { value: 'wrapRight', label: 'Text wraps, picture right' },
];

export interface ResolutionNote {
  text: string;
  grade: string;
}

export interface BundleImageOptions {
  getBundleDir: () => string | undefined;
  getProjectId: () => string | undefined;
  view: () => 'full' | 'strip';
  onOpen: (name: string) => void;
  describeResolution: (name: string, placement: ImagePlacement) => Promise<ResolutionNote | undefined>;
}

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    bundleImage: {
      insertBundleImage: (name: string) => ReturnType;
    };
  }
}

export const BundleImage = Node.create<BundleImageOptions>({
  name: 'bundleImage',
  group: 'block',
  atom: true,
  draggable: true,

  addOptions() {
    return {
      getBundleDir: () => undefined,
      getProjectId: () => undefined,
      view: () => 'strip',
      onOpen: () => undefined,
      describeResolution: () => Promise.resolve(undefined),
    };
  },

  addAttributes() {
    return {
      name: {
        default: null,
        parseHTML: (element) => element.getAttribute('data-name'),
        renderHTML: (attrs: { name?: string | null }) => ({ 'data-name': attrs.name ?? '' }),
      },
      alt: {
        default: '',
        parseHTML: (element) => element.getAttribute('alt') ?? '',
        renderHTML: (attrs: { alt?: string | null }) => ({ alt: attrs.alt ?? '' }),
      },
      placement: { default: 'full', parseHTML: () => 'full', renderHTML: () => ({}) },
    };
  },

  parseHTML() {
    return [{ tag: 'img[data-name]' }];
  },

  renderHTML({ HTMLAttributes }) {
    return ['img', HTMLAttributes];
  },

  addCommands() {
    return {
      insertBundleImage:
        (name) =>
        ({ commands }) =>
          commands.insertContent({ type: this.name, attrs: { name } }),
    };
  },

  addNodeView() {
    const options = this.options;
    return (props) => (options.view() === 'full' ? fullImageView(props.node, options) : imageStripView(props, options));
  },
});
