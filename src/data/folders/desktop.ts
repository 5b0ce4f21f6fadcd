// Whether the interface runs inside the desktop window shell. Outside it a
// project lives only in the database: no folders, no pictures, no log file.

import { isDesktopRuntime } from '../../shell';

/**
 * The shell sets its flag before any page script runs and never changes it,
 * so reading it on each call answers the same as reading it once.
 */
export function isDesktopApp(): boolean {
  return isDesktopRuntime();
}
