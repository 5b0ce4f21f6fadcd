// The shape of the About box's notice list, shared by the build step that
// makes it and the dialog that shows it.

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
