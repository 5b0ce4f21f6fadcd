// What a replace does to one record, worked out without writing anything.
// The replace across a project writes these plans, and the undo capture uses
// the same plans to know what the replace will leave, so the two can never
// disagree.

import { countMatches } from './buildSearchRegExp';
import { countWords } from './countWords';
import { parseStoredDoc, serializeDoc } from './parseDoc';
import { docPlainText } from './plainText';
import { replaceAllInDoc, replaceInText, replaceNthInDoc } from './replaceInDoc';
import type { MatterItem, Scene } from '../records/records';

export interface ReplaceOptions {
  /** The text of scenes and matter pages. */
  prose: boolean;
  /** Titles of scenes, matter pages, chapters and parts. */
  titles: boolean;
  /** Scene synopses. */
  synopses: boolean;
}

export interface ReplaceFind {
  expression: RegExp;
  replacement: string;
  options: ReplaceOptions;
}

export interface ScenePlan {
  patch: Partial<Pick<Scene, 'content' | 'wordCount' | 'title' | 'synopsis'>>;
  occurrences: number;
}

export interface MatterPlan {
  patch: Partial<Pick<MatterItem, 'content' | 'title'>>;
  occurrences: number;
}

/** The changed text, or undefined when it holds no match or does not change. */
export function replacedLine(text: string, find: Pick<ReplaceFind, 'expression' | 'replacement'>): string | undefined {
  if (countMatches(text, find.expression) === 0) return undefined;
  const next = replaceInText(text, find.expression, find.replacement);
  return next === text ? undefined : next;
}

/** New content and the number of matches replaced; only for JSON content that parses. */
function replacedContent(
  content: string,
  find: ReplaceFind,
): { content: string; plain: string; count: number } | undefined {
  const doc = parseStoredDoc(content);
  if (doc === undefined) return undefined;
  const result = replaceAllInDoc(doc, find.expression, find.replacement);
  if (result.count === 0) return undefined;
  return { content: serializeDoc(result.doc), plain: docPlainText(result.doc), count: result.count };
}

export function planSceneReplace(scene: Scene, find: ReplaceFind): ScenePlan | undefined {
  const plan: ScenePlan = { patch: {}, occurrences: 0 };
  if (find.options.prose) {
    const next = replacedContent(scene.content, find);
    if (next) {
      plan.patch.content = next.content;
      plan.patch.wordCount = countWords(next.plain);
      plan.occurrences += next.count;
    }
  }
  if (find.options.titles) {
    const title = replacedLine(scene.title, find);
    if (title !== undefined) {
      plan.patch.title = title;
      plan.occurrences += 1;
    }
  }
  if (find.options.synopses) {
    const synopsis = replacedLine(scene.synopsis, find);
    if (synopsis !== undefined) {
      plan.patch.synopsis = synopsis;
      plan.occurrences += 1;
    }
  }
  return Object.keys(plan.patch).length > 0 ? plan : undefined;
}

export function planMatterReplace(page: MatterItem, find: ReplaceFind): MatterPlan | undefined {
  const plan: MatterPlan = { patch: {}, occurrences: 0 };
  if (find.options.prose) {
    const next = replacedContent(page.content, find);
    if (next) {
      plan.patch.content = next.content;
      plan.occurrences += next.count;
    }
  }
  if (find.options.titles) {
    const title = replacedLine(page.title, find);
    if (title !== undefined) {
      plan.patch.title = title;
      plan.occurrences += 1;
    }
  }
  return Object.keys(plan.patch).length > 0 ? plan : undefined;
}

/** The content after replacing match n, or undefined when there is no such match. */
export function planNthReplace(
  content: string,
  expression: RegExp,
  replacement: string,
  n: number,
): { content: string; plain: string } | undefined {
  const doc = parseStoredDoc(content);
  if (doc === undefined) return undefined;
  const result = replaceNthInDoc(doc, expression, replacement, n);
  if (!result.replaced) return undefined;
  return { content: serializeDoc(result.doc), plain: docPlainText(result.doc) };
}
