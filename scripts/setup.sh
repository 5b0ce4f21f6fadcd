#!/usr/bin/env bash
# Installs what building and testing Quillmere needs, and nothing that is
# already there: Debian packages through apt-get (with sudo when not root,
# waiting for the dpkg lock), then the npm packages from the lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libbrotli-dev
  libharfbuzz-dev libfreetype-dev libcairo2-dev libicu-dev
  libhyphen-dev hyphen-en-us libpng-dev libdeflate-dev libturbojpeg0-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth webkit2gtk-driver chromium poppler-utils
  # A second PDF reader for the engine's tests: MuPDF reads a PDF's text
  # as Ghostscript and most other readers do, unlike poppler.
  mupdf-tools
  librsvg2-bin icoutils icnsutils desktop-file-utils curl
  nodejs npm
  # Validators for the exports: EPUB checking, and Word-to-PDF conversion
  # (pdfinfo and pdftotext above read the converted PDF).
  epubcheck default-jre-headless libreoffice-writer-nogui
)

missing=()
for p in "${DEBIAN_PACKAGES[@]}"; do
  # nodejs and npm count as present when a usable node is on the PATH
  # (a newer Node.js than Debian's may have been installed another way).
  if [[ $p == nodejs || $p == npm ]] && command -v node >/dev/null && command -v npm >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing Debian packages: ${missing[*]}"
  SUDO=()
  if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
  # apt-get waits for the dpkg lock itself for this long instead of failing.
  APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${APT[@]}" update -qq
  "${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages: reinstall only when the lockfile changed since the last install.
stamp=node_modules/.quillmere-lock-stamp
if [[ ! -f $stamp ]] || ! cmp -s package-lock.json "$stamp"; then
  echo "setup: installing npm packages from package-lock.json"
  # Ace (the EPUB accessibility check) brings Puppeteer, which would download
  # a browser of its own: it runs Debian's Chromium instead (.puppeteerrc.cjs).
  PUPPETEER_SKIP_DOWNLOAD=true npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi

# The print fonts live in their own small npm project, so that their install
# never touches the interface's node_modules; same stamp rule as above.
fonts_stamp=resources/print-fonts/node_modules/.quillmere-lock-stamp
if [[ ! -f $fonts_stamp ]] || ! cmp -s resources/print-fonts/package-lock.json "$fonts_stamp"; then
  echo "setup: installing the print fonts from resources/print-fonts/package-lock.json"
  npm ci --prefix resources/print-fonts --no-audit --no-fund
  cp resources/print-fonts/package-lock.json "$fonts_stamp"
fi
