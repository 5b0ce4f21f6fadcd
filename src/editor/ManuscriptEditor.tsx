// The pane in which the author writes the current scene, matter page or
// note. It saves 600 ms after the last change, takes in changes the store
// makes to the same document, splits scenes, links names and keeps the caret
// line at one height while typewriter scrolling is on.

import { EditorContent, useEditor } from '@tiptap/react';
import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from 'react';
import { createPortal } from 'react-dom';

import { currentDocument } from '../data/operations/selectors';
import { useProjectStore } from '../data/store/useProjectStore';
import { currentEditor, noteEditorEdit, setCurrentEditor } from './currentEditor';
import { EditorHeader } from './EditorHeader';
import { editorExtensions } from './editorExtensions';
import { STORED_CHANGE_META } from './mergeStoredChange';
import { findNamesInDocument, insertPicture, openMentionAt, splitSceneAt } from './paneActions';
import { PictureViewer } from './PictureViewer';
import { describePictureResolution } from './resolutionNote';
import { SelectionToolbar } from './SelectionToolbar';
import { PaneBridge } from './paneBridge';
import { useDocumentSession } from './useDocumentSession';
import { useSearchHighlights } from './useSearchHighlights';
import type { MentionMode } from '../ui/theme/themeSettings';
import './editor.css';


export interface ManuscriptEditorProps {
  mentionMode: MentionMode;
  typewriter: boolean;
}

function useCurrentDocument() {
  const rail = useProjectStore((s) => s.rail);
  const manuscript = useProjectStore((s) => s.manuscript);
  const matter = useProjectStore((s) => s.matter);
  const notes = useProjectStore((s) => s.notes);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const selectedMatterId = useProjectStore((s) => s.selectedMatterId);
  const selectedNoteId = useProjectStore((s) => s.selectedNoteId);
  return useMemo(
    () => currentDocument({ rail, manuscript, matter, notes, selectedSceneId, selectedMatterId, selectedNoteId }),
    [rail, manuscript, matter, notes, selectedSceneId, selectedMatterId, selectedNoteId],
  );
}

export function ManuscriptEditor({ mentionMode, typewriter }: ManuscriptEditorProps) {
  const [viewerName, setViewerName] = useState<string | undefined>(undefined);
  const [bridge] = useState(() => new PaneBridge(setViewerName));
  const [root, setRoot] = useState<HTMLElement | null>(null);
  const rootRef = useCallback(
    (element: HTMLDivElement | null) => {
      bridge.setRoot(element);
      setRoot(element);
    },
    [bridge],
  );
  const [highlight, setHighlight] = useState(false);
  const current = useCurrentDocument();
  const rail = useProjectStore((s) => s.rail);

  const [extensions] = useState(() =>
    editorExtensions({
      getRoot: () => bridge.root,
      getDocumentId: () => bridge.session?.documentId,
      isNote: () => bridge.session?.documentKind === 'note',
      openPicture: bridge.openPicture,
      describeResolution: describePictureResolution,
    }),
  );

  const editor = useEditor({
    extensions,
    content: '',
    editorProps: { attributes: { spellcheck: 'false', class: 'manuscript-text' } },
    onUpdate: ({ editor: e, transaction }) => {
      bridge.session?.edited();
      // A change of the stored copy laid over the author's typing is not the author's.
      if (transaction.getMeta(STORED_CHANGE_META) === true) return;
      if (e === currentEditor()) noteEditorEdit();
      bridge.typewriterStep(e.view, true, false);
    },
    onSelectionUpdate: ({ editor: e, transaction }) => {
      bridge.typewriterStep(e.view, false, transaction.getMeta('pointer') === true);
    },
  });

  const { session, status } = useDocumentSession(editor, current);
  useLayoutEffect(() => {
    bridge.follow(session, typewriter);
  }, [bridge, session, typewriter]);
  // Before the jump to a search match below: effects run in order, and a
  // document opened to show a match must not then be scrolled to its top.
  useEffect(() => {
    bridge.findScroller(editor.view);
    bridge.scrollToTop();
  }, [bridge, editor, current?.id]);
  useSearchHighlights(editor, current?.id);

  useEffect(() => {
    setCurrentEditor(editor);
    return () => {
      setCurrentEditor(undefined);
    };
  }, [editor]);

  const split = () => void splitSceneAt(editor, session, false);
  const isScene = current?.kind === 'scene';

  if (!current) {
    return (
      <div className="mx-auto max-w-[46rem] p-8 text-sm text-ink-3">
        {rail === 'research' ? 'Pick a note, or make one.' : 'Nothing selected.'}
      </div>
    );
  }

  return (
    <div
      ref={rootRef}
      className="manuscript-editor relative mx-auto w-full max-w-[46rem] px-6"
      onKeyDown={(event) => {
        if (event.key === 'Enter' && event.shiftKey && (event.ctrlKey || event.metaKey)) {
          event.preventDefault();
          if (isScene) split();
        }
      }}
    >
      {viewerName !== undefined &&
        // Over the whole window, so drawn outside the editor's scrolling box
        // (which contains what is laid out inside it), yet still in the
        // editor's panel, whose theme it takes.
        createPortal(<PictureViewer name={viewerName} onClose={() => { setViewerName(undefined); }} />, viewerHost(root))}
      <EditorHeader
        title={current.title}
        kind={current.kind}
        status={status}
        highlight={highlight}
        onToggleHighlight={() => { setHighlight((on) => !on); }}
        onFindNames={() => void findNamesInDocument(editor, session)}
        onInsertImage={() => void insertPicture(editor)}
        onSplit={split}
      />
      <SelectionToolbar editor={editor} {...(isScene ? { onSplit: () => void splitSceneAt(editor, session, true) } : {})} />
      <div
        className={`manuscript-text-area py-6 ${typewriter ? 'typewriter-on' : ''}`}
        data-mentions={highlight ? 'always' : mentionMode}
        onClick={(event) => { openMentionAt(event.target); }}
      >
        <EditorContent editor={editor} />
      </div>
    </div>
  );
}

/** Where the picture viewer is drawn: just outside the editor's scrolling box. */
function viewerHost(root: HTMLElement | null): HTMLElement {
  return root?.closest('.editor-scroller')?.parentElement ?? document.body;
}
