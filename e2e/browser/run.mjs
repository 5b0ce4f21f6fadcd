// Browser tests: filled in with the interface skeleton.
console.log('0 passed, 0 failed');
