import { useMemo } from 'react';

import type { Scene, SceneFieldDef } from '../../data/records/records';
import { CHECKBOX_YES, checkboxValue, sceneFieldOptions, sceneFieldRaw, sceneFieldValue } from '../../data/operations/sceneFields';
import { blurOnEnterOrEscape } from '../../ui/widgets';
import { LiveInput } from '../LiveInput';
import { FIELD_INPUT } from '../fieldClass';

export interface SceneFieldInputProps {
  field: SceneFieldDef;
  scene: Scene;
  /** Every scene of the book, whose values a list offers. */
  scenes: readonly Scene[];
  onChange: (value: string) => void;
}

/** One scene field's control for one scene. */
export function SceneFieldInput({ field, scene, scenes, onChange }: SceneFieldInputProps) {
  const options = useMemo(() => (field.type === 'list' ? sceneFieldOptions(scenes, field) : []), [scenes, field]);
  if (field.type === 'checkbox') {
    return (
      <label className="flex items-center gap-2 text-sm text-ink-1">
        <input type="checkbox" checked={sceneFieldValue(scene, field) === CHECKBOX_YES} onChange={(e) => { onChange(checkboxValue(e.target.checked)); }} />
        {field.label}
      </label>
    );
  }
  return (
    <label className="flex flex-col gap-1">
      <span className="text-xs text-ink-3">{field.label}</span>
      {field.type === 'list' ? (
        <select className="ui-select" value={sceneFieldValue(scene, field)} onChange={(e) => { onChange(e.target.value); }}>
          <option value="">—</option>
          {options.map((o) => (
            <option key={o} value={o}>{o}</option>
          ))}
        </select>
      ) : (
        <LiveInput
          value={sceneFieldRaw(scene, field)}
          placeholder="—"
          className={FIELD_INPUT}
          onChange={onChange}
          onKeyDown={blurOnEnterOrEscape}
        />
      )}
    </label>
  );
}
