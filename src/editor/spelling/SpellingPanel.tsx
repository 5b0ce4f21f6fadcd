// The Spelling panel: checks a scope of the book on demand and lists each
// doubtful word once, to walk through, replace, allow or hide.

import { BookCheck, LoaderCircle } from 'lucide-react';

import { useProjectStore } from '../../data/store/useProjectStore';
import { BookDictionary } from './BookDictionary';
import { MisspellingList } from './MisspellingList';
import { MisspellingRow } from './MisspellingRow';
import { chapterOfScene, SPELLING_SCOPES } from './spellingScope';
import { checkSummary } from './spellingTexts';
import { useSpellCheck } from './useSpellCheck';

export function SpellingPanel() {
  const manuscript = useProjectStore((s) => s.manuscript);
  const selectedSceneId = useProjectStore((s) => s.selectedSceneId);
  const spell = useSpellCheck();
  if (!manuscript) return null;

  const inChapter = chapterOfScene(manuscript.parts, selectedSceneId) !== undefined;
  const disabled = { book: false, chapter: !inChapter, scene: selectedSceneId === undefined };
  return (
    <div className="flex h-full min-h-0 flex-col gap-2 overflow-y-auto p-2">
      <div>
        <h2 className="text-sm font-semibold text-ink-1">Spelling</h2>
        <p className="text-xs text-ink-3">Names and aliases from your entities are never flagged.</p>
      </div>
      <div className="flex flex-col gap-1">
        {SPELLING_SCOPES.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            className={`ui-btn ui-btn-block ${spell.scope === id ? 'ui-btn-solid' : 'ui-btn-outline'}`}
            aria-pressed={spell.scope === id}
            disabled={disabled[id]}
            onClick={() => { spell.setScope(id); }}
          >
            {label}
          </button>
        ))}
      </div>
      <button type="button" className="ui-btn ui-btn-solid ui-btn-block" disabled={spell.busy} onClick={() => { void spell.check(); }}>
        {spell.busy ? <LoaderCircle size={14} className="animate-spin" aria-hidden /> : <BookCheck size={14} aria-hidden />}
        {spell.busy ? 'Checking…' : 'Check spelling'}
      </button>
      {spell.results && spell.visible && (
        <>
          <p className="text-xs text-ink-2" role="status">
            {checkSummary(spell.results.wordsChecked, spell.visible.length)}
          </p>
          <MisspellingList
            source={spell.results}
            groups={spell.visible}
            row={(group) => {
              const key = group.word.toLowerCase();
              return (
                <MisspellingRow
                  key={key}
                  group={group}
                  expanded={spell.expanded?.key === key ? spell.expanded : undefined}
                  onToggle={() => { spell.toggle(group); }}
                  onStep={(by) => { spell.step(group, by); }}
                  onReplace={(text) => { void spell.replace(group, text); }}
                  onAllow={() => { void spell.allow(group); }}
                  onHide={() => { spell.hide(group.word); }}
                />
              );
            }}
          />
        </>
      )}
      <BookDictionary />
    </div>
  );
}
