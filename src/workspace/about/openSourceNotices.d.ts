// Generated at build time from the installed packages' licence files (see
// vite/openSourceNotices.ts).
declare module 'virtual:open-source-notices' {
  export interface NoticePackage {
    name: string;
    version: string;
    copyright?: string;
  }
  export interface NoticeGroup {
    id: string;
    body: string;
    packages: NoticePackage[];
  }
  export const OPEN_SOURCE_NOTICES: readonly NoticeGroup[];
}
