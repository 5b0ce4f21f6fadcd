// A quote typed straight after a dash becomes a closing quote, right while
// nothing follows it ("I was going to—"). When the author types on after it
// (he cried—"Look!"), the quote is turned to what the ebook and the print
// engine make of the same text: opening before a letter, digit or opening
// mark, still closing before an elided word (rock-'n'-roll). It is looked at
// again at each letter of the word after it, since the word decides.
//
// Only quotes typed in this editor are turned, never stored ones. The turn
// is an input rule of its own, so Backspace or undo right after it brings
// the closing quote back, and the quote is then left as the author chose.

import { Extension, InputRule } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';

import { DASHES, smartenText } from '../../publishing/smartPunctuation';

/** Where the quotes typed after a dash stand, while they may still turn. */
const dashQuotesKey = new PluginKey<readonly number[]>('dashQuotes');

const STRAIGHT = new Map([
  ['\u201C', '"'],
  ['\u201D', '"'],
  ['\u2018', "'"],
  ['\u2019', "'"],
]);
const LETTERS = /^\p{L}*$/u;

/** The quote at `pos` when it stands right after a dash in the same text block: the quote and the dash. */
function quoteAfterDash(doc: PmNode, pos: number): { quote: string; dash: string } | undefined {
  if (pos < 1 || pos + 1 > doc.content.size) return undefined;
  const $pos = doc.resolve(pos);
  if (!$pos.parent.isTextblock || $pos.parentOffset < 1 || $pos.parentOffset + 1 > $pos.parent.content.size) return undefined;
  const text = $pos.parent.textBetween($pos.parentOffset - 1, $pos.parentOffset + 1, undefined, '\n');
  const [dash = '', quote = ''] = Array.from(text);
  return DASHES.has(dash) && STRAIGHT.has(quote) ? { quote, dash } : undefined;
}

/** The closing quote a typing rule has just put before the caret after a dash, if any. */
function typedClosingQuote(doc: PmNode, head: number): number | undefined {
  const found = quoteAfterDash(doc, head - 1);
  return found && (found.quote === '\u201D' || found.quote === '\u2019') ? head - 1 : undefined;
}

export const DashQuotes = Extension.create({
  name: 'dashQuotes',

  addProseMirrorPlugins() {
    return [
      new Plugin<readonly number[]>({
        key: dashQuotesKey,
        state: {
          init: () => [],
          apply(tr, positions, _old, state) {
            if (!tr.docChanged) return positions;
            const turned = tr.getMeta(dashQuotesKey) as number | undefined;
            // A quote replaced by anything but its own turn (Backspace, undo,
            // another edit) is the author's choice from then on.
            const kept = positions.flatMap((pos) => {
              const mapped = tr.mapping.mapResult(pos, 1);
              return mapped.deletedAfter && pos !== turned ? [] : [mapped.pos];
            });
            const typed = tr.getMeta('inputRule') === true ? typedClosingQuote(state.doc, state.selection.head) : undefined;
            return typed === undefined || kept.includes(typed) ? kept : [...kept, typed];
          },
        },
      }),
    ];
  },

  addInputRules() {
    const editor = this.editor;
    return [
      new InputRule({
        // The last character typed; the handler decides from the document.
        find: (text) => ((dashQuotesKey.getState(editor.state)?.length ?? 0) > 0 && text !== '' ? { index: text.length - 1, text: text.slice(-1) } : null),
        handler: ({ state, range }) => {
          const doc = state.doc;
          const $typed = doc.resolve(range.from);
          for (const pos of dashQuotesKey.getState(editor.state) ?? []) {
            // The quote, then only letters of the word after it, then the character typed.
            if (pos >= range.from || doc.resolve(pos).parent !== $typed.parent) continue;
            if (!LETTERS.test(doc.textBetween(pos + 1, range.from, undefined, '\n'))) continue;
            const found = quoteAfterDash(doc, pos);
            if (!found) continue;
            const end = $typed.end();
            const after = doc.textBetween(pos + 1, end, undefined, '\n');
            const wanted = Array.from(smartenText(`${STRAIGHT.get(found.quote) ?? ''}${after}`, found.dash))[0] ?? found.quote;
            if (wanted === found.quote) return null;
            state.tr.insertText(wanted, pos, pos + 1).setMeta(dashQuotesKey, pos);
            return undefined;
          }
          return null;
        },
      }),
    ];
  },
});
