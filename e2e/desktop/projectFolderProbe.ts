// Built into one script and run inside the real program's page by the
// project-folder desktop test: the store and the project-file actions, the
// same modules the interface uses, working against the real shell and the
// web view's own database.

import { listProjects } from '../../src/data/operations/projects';
import { readProjectFile } from '../../src/data/folders/projectFolder';
import { importBackupText, saveProject, writeProjectFolder } from '../../src/data/store/projectFileActions';
import { useProjectStore } from '../../src/data/store/useProjectStore';

const probe = { useProjectStore, listProjects, readProjectFile, importBackupText, saveProject, writeProjectFolder };

(globalThis as unknown as { __projectFolderProbe: typeof probe }).__projectFolderProbe = probe;
