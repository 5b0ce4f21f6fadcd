// The editor's extensions, in the order that decides which input rule takes
// a keystroke: rules are tried from the last extension back, so automatic
// linking comes after the typographic rules and is tried before them, and
// the turning of a quote typed after a dash comes before them, so a quote,
// dash or ellipsis typed is always made typographic first.
// Everything that changes while the editor lives is read through getters.

import type { AnyExtension } from '@tiptap/core';
import Strike from '@tiptap/extension-strike';
import Typography from '@tiptap/extension-typography';
import { CharacterCount, Placeholder } from '@tiptap/extensions';
import StarterKit from '@tiptap/starter-kit';

import { buildSearchRegExp } from '../data/content/buildSearchRegExp';
import { mentionCandidates } from '../data/operations/selectors';
import { useProjectStore } from '../data/store/useProjectStore';
import { Align } from './extensions/align';
import { AutoMention } from './extensions/autoMention';
import { BundleImage, type BundleImageOptions } from './extensions/bundleImage';
import { DashQuotes } from './extensions/dashQuotes';
import { Mention } from './extensions/mention';
import { MentionSuggestion } from './extensions/mentionSuggestion';
import { SearchHighlight } from './extensions/searchHighlight';
import { TabStops } from './extensions/tabStops';
import { Verse } from './extensions/verse';
import { isAllowedLinkAddress } from './linkAddress';
import { mentionPopup, type MentionItem } from './mentionPopup';
import { mentionLookup, type MentionLookup } from './mentionTerms';

export const PLACEHOLDER_TEXT = 'Start writing… type @ to mention someone';

const store = () => useProjectStore.getState();

/** The current search as the highlighting sees it: only on the search and spelling rails. */
export function searchPattern(): RegExp | undefined {
  const s = store();
  if (s.rail !== 'search' && s.rail !== 'spelling') return undefined;
  if (s.searchQuery.trim() === '') return undefined;
  return buildSearchRegExp(s.searchQuery, { caseSensitive: s.searchCaseSensitive, wholeWord: s.searchWholeWord });
}

let lookupCache: { entities: unknown; lookup: MentionLookup } | undefined;

/** Built again only when the store's entries change, not at every keystroke. */
function currentLookup(): MentionLookup {
  const entities = store().entities;
  if (lookupCache?.entities !== entities) lookupCache = { entities, lookup: mentionLookup(entities) };
  return lookupCache.lookup;
}

function mentionItems(query: string): MentionItem[] {
  return mentionCandidates(store().entities, query).map(({ entity, label }) => ({
    id: entity.id,
    label,
    name: entity.name,
    type: entity.type,
    detail: label === entity.name ? entity.role || entity.type : entity.name,
  }));
}

/** Strike without Ctrl+Shift+S, which saves as. */
const StrikeWithoutShortcut = Strike.extend({ addKeyboardShortcuts: () => ({}) });

export interface EditorHooks {
  getRoot: () => HTMLElement | null;
  getDocumentId: () => string | undefined;
  isNote: () => boolean;
  openPicture: (name: string) => void;
  describeResolution: BundleImageOptions['describeResolution'];
}

export function editorExtensions(hooks: EditorHooks): AnyExtension[] {
  return [
    StarterKit.configure({
      strike: false,
      link: { openOnClick: false, isAllowedUri: (url) => isAllowedLinkAddress(url) },
    }),
    StrikeWithoutShortcut,
    Verse,
    Align,
    DashQuotes,
    Typography.configure({
      leftArrow: false,
      rightArrow: false,
      copyright: false,
      trademark: false,
      servicemark: false,
      registeredTrademark: false,
      oneHalf: false,
      plusMinus: false,
      notEqual: false,
      laquo: false,
      raquo: false,
      multiplication: false,
      superscriptTwo: false,
      superscriptThree: false,
      oneQuarter: false,
      threeQuarters: false,
    }),
    CharacterCount,
    Mention,
    MentionSuggestion.configure({
      suggestion: {
        char: '@',
        allowSpaces: false,
        startOfLine: false,
        items: ({ query }) => mentionItems(query),
        render: () => mentionPopup(hooks.getRoot),
        command: ({ editor, range, props }) => {
          editor
            .chain()
            .focus()
            .insertContentAt(range, [
              { type: 'text', text: props.label, marks: [{ type: 'mention', attrs: { entityId: props.id, entityType: props.type } }] },
              { type: 'text', text: ' ' },
            ])
            .run();
        },
      },
    }),
    AutoMention.configure({ getLookup: currentLookup, enabled: () => store().autoLink }),
    BundleImage.configure({
      getBundleDir: () => store().filePath,
      getProjectId: () => store().currentProjectId,
      view: () => (hooks.isNote() ? 'full' : 'strip'),
      onOpen: hooks.openPicture,
      describeResolution: hooks.describeResolution,
    }),
    SearchHighlight.configure({
      getPattern: searchPattern,
      getActiveIndex: () => {
        const match = store().activeMatch;
        return match && match.documentId === hooks.getDocumentId() ? match.index : -1;
      },
    }),
    TabStops,
    Placeholder.configure({ placeholder: PLACEHOLDER_TEXT }),
  ];
}
