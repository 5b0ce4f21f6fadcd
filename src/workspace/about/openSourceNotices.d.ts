// Generated at build time from the installed packages' licence files (see
// tools/openSourceNotices.ts).
declare module 'virtual:open-source-notices' {
  export const OPEN_SOURCE_NOTICES: readonly import('./noticeTypes').NoticeGroup[];
}
