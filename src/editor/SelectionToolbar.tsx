// The formatting bar that floats over a selection.

import type { Editor } from '@tiptap/core';
import { useEditorState } from '@tiptap/react';
import { BubbleMenu } from '@tiptap/react/menus';
import {
  Heading2,
  Heading3,
  Italic,
  LetterB,
  LinkBroken,
  LinkHorizontal,
  PilcrowLeft,
  Quote,
  SquareAxisHorizontal,
  Strikethrough,
  TextAlignCenter,
  TextAlignEnd,
} from 'lucide-react';

import { useProjectStore } from '../data/store/useProjectStore';
import { LINK_REFUSED_NOTICE, isAllowedLinkAddress } from './linkAddress';
import { ToolbarButton } from './ToolbarButton';

export interface SelectionToolbarProps {
  editor: Editor;
  /** Present only for scenes. */
  onSplit?: () => void;
}

const Divider = () => <span className="mx-0.5 h-5 w-px bg-line-strong" aria-hidden />;

function askForLink(editor: Editor): void {
  const answer = window.prompt('Link to:');
  const href = answer?.trim() ?? '';
  if (href === '') return;
  if (!isAllowedLinkAddress(href)) {
    useProjectStore.getState().setNotice(LINK_REFUSED_NOTICE);
    return;
  }
  editor.chain().focus().extendMarkRange('link').setLink({ href }).run();
}

export function SelectionToolbar({ editor, onSplit }: SelectionToolbarProps) {
  const active = useEditorState({
    editor,
    selector: ({ editor: e }) => ({
      bold: e.isActive('bold'),
      italic: e.isActive('italic'),
      strike: e.isActive('strike'),
      heading: e.isActive('heading', { level: 2 }),
      subheading: e.isActive('heading', { level: 3 }),
      quote: e.isActive('blockquote'),
      verse: e.isActive('verse'),
      center: e.isActive('paragraph', { align: 'center' }),
      right: e.isActive('paragraph', { align: 'right' }),
      link: e.isActive('link'),
    }),
  });
  const run = (command: (chain: ReturnType<Editor['chain']>) => ReturnType<Editor['chain']>) => () => {
    command(editor.chain().focus()).run();
  };

  return (
    <BubbleMenu
      editor={editor}
      options={{ placement: 'top', offset: 8, flip: { padding: 8 }, shift: { padding: 8 } }}
      // Only while the author is in the editor (or its toolbar): a match
      // selected by a jump from the Search or Spelling panel brings up no toolbar.
      shouldShow={({ editor: e, state, view, element }) =>
        (view.hasFocus() || element.contains(document.activeElement)) && !state.selection.empty && !e.isActive('codeBlock') && e.isEditable}
      className="selection-toolbar z-20 flex items-center gap-0.5 rounded-md border border-line-strong bg-raised p-1 shadow-lg"
    >
      <ToolbarButton label="Bold" icon={LetterB} active={active.bold} onClick={run((c) => c.toggleBold())} />
      <ToolbarButton label="Italic" icon={Italic} active={active.italic} onClick={run((c) => c.toggleItalic())} />
      <ToolbarButton label="Strikethrough" icon={Strikethrough} active={active.strike} onClick={run((c) => c.toggleStrike())} />
      <Divider />
      <ToolbarButton label="Heading" icon={Heading2} active={active.heading} onClick={run((c) => c.toggleHeading({ level: 2 }))} />
      <ToolbarButton label="Subheading" icon={Heading3} active={active.subheading} onClick={run((c) => c.toggleHeading({ level: 3 }))} />
      <ToolbarButton label="Quote" icon={Quote} active={active.quote} onClick={run((c) => c.toggleBlockquote())} />
      <ToolbarButton label="Verse" icon={PilcrowLeft} active={active.verse} onClick={run((c) => c.toggleVerse())} />
      <Divider />
      <ToolbarButton label="Center" icon={TextAlignCenter} active={active.center} onClick={run((c) => c.toggleAlign('center'))} />
      <ToolbarButton label="Range right" icon={TextAlignEnd} active={active.right} onClick={run((c) => c.toggleAlign('right'))} />
      <Divider />
      {onSplit && (
        <>
          <ToolbarButton label="Split scene here, named this" icon={SquareAxisHorizontal} active={false} onClick={onSplit} />
          <Divider />
        </>
      )}
      <ToolbarButton
        label="Link"
        icon={active.link ? LinkBroken : LinkHorizontal}
        active={active.link}
        onClick={() => {
          if (active.link) editor.chain().focus().extendMarkRange('link').unsetLink().run();
          else askForLink(editor);
        }}
      />
    </BubbleMenu>
  );
}
