// The story bible's views as the workspace's five entry rails mount them.

import { RAIL_ENTITY_TYPES } from '../ui/railItems';
import type { CentreViewProps, LeftPanelProps } from '../ui/viewProps';
import { EntityList } from './EntityList';
import { EntityView } from './EntityView';

export function EntityListPanel({ rail }: LeftPanelProps) {
  const type = RAIL_ENTITY_TYPES[rail];
  return type ? <EntityList type={type} /> : null;
}

export function EntityViewPanel({ rail }: CentreViewProps) {
  const type = RAIL_ENTITY_TYPES[rail];
  return type ? <EntityView type={type} /> : null;
}
