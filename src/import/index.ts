// The manuscript import as the rest of the interface uses it.

export { ImportArrangeDialog, type ImportArrangeDialogProps } from './ImportArrangeDialog';
export { ImportBanner, type ImportBannerProps } from './ImportBanner';
export { importManuscriptFile } from './importManuscriptFile';
