// The building blocks that many views share.

export { blurOnEnterOrEscape } from './blurOnEnterOrEscape';
export { CommitInput, CommitTextarea, type CommitInputProps, type CommitTextareaProps } from './CommitInput';
export { DialogButtons } from './dialogButtons';
export { DragChip } from './DragChip';
export { avatarInitials, EntityAvatar, type EntityAvatarProps } from './EntityAvatar';
export { LabelledField } from './LabelledField';
export { Modal, type ModalProps } from './Modal';
export { SortableRow, type SortableRowProps } from './SortableRow';
export { useConfirmDialog, type ConfirmDialog } from './useConfirmDialog';
export { COMMIT_DELAY_MS, useDebouncedCommit, type DebouncedCommit } from './useDebouncedCommit';
export { usePagedRows } from './usePagedRows';
export { useProjectImage, useProjectImageUrl, type ProjectImage } from './useProjectImageUrl';
export { promptAnswer, usePromptDialog, type PromptDialog, type PromptOptions } from './usePromptDialog';
export { useWindowedRows, type WindowedRows } from './useWindowedRows';
