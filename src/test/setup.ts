// Every test file gets a fresh in-memory IndexedDB from fake-indexeddb.
import 'fake-indexeddb/auto';

import { configure } from '@testing-library/dom';

// waitFor and findBy* wait for the database and the store's reloads, which
// take longer on a loaded machine (CI runs every suite at once); a wait that
// passes the default second is slowness, not a fault.
configure({ asyncUtilTimeout: 5000 });
