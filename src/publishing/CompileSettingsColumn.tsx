// The Compile view's left column: presets, what goes in, and the templates.

import type { ReactNode } from 'react';

import { useProjectStore } from '../data/store/useProjectStore';
import { LabelledField, blurOnEnterOrEscape } from '../ui/widgets';
import { COMPILE_PRESETS, type CompileSettings } from '../data/design/compileSettings';

const setCompile = (partial: Partial<CompileSettings>) => { useProjectStore.getState().setCompile(partial); };

type TemplateKey = 'chapterHeading' | 'chapterSubheading' | 'partHeading' | 'sceneSeparator';

const TEMPLATE_FIELDS: readonly [TemplateKey, string][] = [
  ['chapterHeading', 'Chapter heading'],
  ['chapterSubheading', 'Subheading'],
  ['partHeading', 'Part heading'],
  ['sceneSeparator', 'Scene break'],
];

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-[0.7rem] font-semibold tracking-wider text-ink-3 uppercase">{title}</h3>
      {children}
    </section>
  );
}

export function CompileSettingsColumn({ settings }: { settings: CompileSettings }) {
  return (
    <div className="flex w-[18rem] shrink-0 flex-col gap-5 overflow-y-auto border-r border-line p-4">
      <Section title="Preset">
        {COMPILE_PRESETS.map((preset) => (
          <button key={preset.id} type="button" className="ui-btn ui-btn-outline ui-btn-block" title={preset.hint} onClick={() => { setCompile(preset.settings); }}>
            {preset.label}
          </button>
        ))}
      </Section>
      <Section title="Contents">
        <label className="flex items-center gap-2 text-sm text-ink-2">
          <input type="checkbox" checked={settings.titlePage} onChange={(e) => { setCompile({ titlePage: e.target.checked }); }} />
          Title page
        </label>
        <label className="flex items-center gap-2 text-sm text-ink-2">
          <input type="checkbox" checked={settings.useSynopses} onChange={(e) => { setCompile({ useSynopses: e.target.checked }); }} />
          Synopses instead of prose
        </label>
      </Section>
      <Section title="Structure">
        {TEMPLATE_FIELDS.map(([key, label]) => (
          <LabelledField key={key} label={label}>
            <input
              type="text"
              className="rounded-md border border-line bg-surface-2 px-2 py-1 text-sm text-ink-1 focus:border-accent focus:outline-none"
              value={settings[key]}
              onChange={(e) => { setCompile({ [key]: e.target.value }); }}
              onKeyDown={blurOnEnterOrEscape}
            />
          </LabelledField>
        ))}
        <p className="text-xs text-ink-3">Tokens: {'{n}'} chapter number, {'{title}'} title, {'{part}'} part name.</p>
      </Section>
    </div>
  );
}
