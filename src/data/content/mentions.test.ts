import { describe, expect, it } from 'vitest';

import { mentionEntityId, mentionTextsInContent, mentionedEntityIds, rewriteEntityMentions } from './mentions';
import { serializeDoc, type DocNode } from './parseDoc';
import { bold, mention, paragraphsDoc, text } from '../records/testSupport';

const doc = paragraphsDoc(
  [text('Ann', mention('ann')), text(' met '), text('Bo', bold, mention('bo'))],
  [text('Annie', mention('ann')), text(' and '), text('Ann', bold, mention('ann'))],
);
const stored = serializeDoc(doc);

function textsOf(node: DocNode): DocNode[] {
  if (node.type === 'text') return [node];
  return (node.content ?? []).flatMap(textsOf);
}

describe('finding mentions', () => {
  it('reads the entry of a text node’s first mention mark', () => {
    expect(mentionEntityId(text('x', bold, mention('a'), mention('b')))).toBe('a');
    expect(mentionEntityId(text('x', bold))).toBeUndefined();
  });

  it('counts the texts that mention an entry', () => {
    expect(mentionTextsInContent(stored, 'ann')).toEqual(new Map([['Ann', 2], ['Annie', 1]]));
    const odd = 'id "with" \\ quotes';
    expect(mentionTextsInContent(serializeDoc(paragraphsDoc([text('Q', mention(odd))])), odd)).toEqual(new Map([['Q', 1]]));
    expect(mentionTextsInContent('Ann ann', 'ann').size).toBe(0);
  });

  it('lists mentioned entries in order of first appearance, without blanks', () => {
    const withBlank = serializeDoc(paragraphsDoc([text('?', mention('')), text('x', mention('bo'))]));
    expect(mentionedEntityIds(stored)).toEqual(['ann', 'bo']);
    expect(mentionedEntityIds(withBlank)).toEqual(['bo']);
    expect(mentionedEntityIds('Ann met ann')).toEqual([]);
    expect(mentionedEntityIds('{broken')).toEqual([]);
  });
});

describe('rewriteEntityMentions', () => {
  it('renames the mapped texts and keeps their marks', () => {
    const { doc: next, changed } = rewriteEntityMentions(doc, 'ann', { renames: new Map([['Ann', 'Anna']]) });
    expect(changed).toBe(true);
    expect(textsOf(next).map((t) => t.text)).toEqual(['Anna', ' met ', 'Bo', 'Annie', ' and ', 'Anna']);
    expect(textsOf(next)[5]?.marks).toEqual([bold, mention('ann')]);
    expect(textsOf(doc)[0]?.text).toBe('Ann'); // the input is not changed
  });

  it('unlinks listed texts, keeping other marks and dropping an empty marks list', () => {
    const { doc: next } = rewriteEntityMentions(doc, 'ann', { unlink: new Set(['Ann']) });
    const texts = textsOf(next);
    expect(texts[0]).toEqual({ type: 'text', text: 'Ann' });
    expect(texts[3]?.marks).toEqual([mention('ann')]);
    expect(texts[5]?.marks).toEqual([bold]);
  });

  it('unlinks everything of the entry and nothing of others', () => {
    const { doc: next } = rewriteEntityMentions(doc, 'ann', { unlinkAll: true });
    expect(mentionedEntityIds(serializeDoc(next))).toEqual(['bo']);
  });

  it.each([
    ['a rename to the same text', { renames: new Map([['Ann', 'Ann']]) }],
    ['a rename to nothing', { renames: new Map([['Ann', '']]) }],
    ['another entry’s text', { unlink: new Set(['Bo']) }],
  ])('reports no change for %s', (_, rule) => {
    const result = rewriteEntityMentions(doc, 'ann', rule);
    expect(result.changed).toBe(false);
    expect(result.doc).toBe(doc);
  });
});
