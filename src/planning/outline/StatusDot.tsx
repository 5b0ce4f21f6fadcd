import type { SceneStatus } from '../../data/records/records';
import { STATUS_DOT_CLASSES } from '../../ui/railItems';

export function StatusDot({ status }: { status: SceneStatus }) {
  return <span aria-hidden="true" className={`inline-block size-2 shrink-0 rounded-full ${STATUS_DOT_CLASSES[status]}`} />;
}

export const grouped = new Intl.NumberFormat();
