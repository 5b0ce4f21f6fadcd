// Puppeteer comes in only for Ace, the EPUB accessibility checker, and runs
// Debian's Chromium: it must never download a browser of its own at install.
module.exports = {
  skipDownload: true,
  executablePath: '/usr/bin/chromium',
};
