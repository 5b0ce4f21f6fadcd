// Every test file gets a fresh in-memory IndexedDB from fake-indexeddb.
import 'fake-indexeddb/auto';
