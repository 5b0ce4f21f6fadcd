// Built into one script and run inside the real program's page by the
// project-folder desktop test: the store and the project-file actions, the
// same modules the interface uses, working against the real shell and the
// web view's own database.

import { listProjects } from '../../src/data/operations/projects';
import { storeSnapshot } from '../../src/data/operations/snapshots';
import { projectFolderExists, readProjectFile, writeProjectFile } from '../../src/data/folders/projectFolder';
import { reconcileProjectImages } from '../../src/data/pictures/imageReconcile';
import { listMirroredImages, mirrorImage } from '../../src/data/pictures/imageMirror';
import { importProjectImage, projectImageUrl, readProjectImage } from '../../src/data/pictures/projectImages';
import { importBackupText, importProjectFile, saveProject, writeProjectFolder } from '../../src/data/store/projectFileActions';
import { chooseBookArt } from '../../src/print/printArtwork';
import { useProjectStore } from '../../src/data/store/useProjectStore';

const probe = {
  useProjectStore,
  listProjects,
  readProjectFile,
  projectFolderExists,
  importBackupText,
  importProjectFile,
  chooseBookArt,
  projectImageUrl,
  saveProject,
  writeProjectFolder,
  reconcileProjectImages,
  listMirroredImages,
  mirrorImage,
  importProjectImage,
  readProjectImage,
  storeSnapshot,
  writeProjectFile,
};

(globalThis as unknown as { __projectFolderProbe: typeof probe }).__projectFolderProbe = probe;
