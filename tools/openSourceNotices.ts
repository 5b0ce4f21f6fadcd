// Builds the About box's list of open-source notices at build time, from
// what is actually installed: every package the interface depends on (its
// production dependencies, followed transitively through node_modules), the
// print faces beside the program (their font licence files), and the native
// libraries the program links, read from the system's package records.
// Nothing here is a hand-kept list of npm packages; the native libraries are
// named once below because the build links them by name too.

import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';

import type { Plugin } from 'vite';

import type { NoticeGroup, NoticePackage } from '../src/workspace/about/noticeTypes';
import { bookFontFiles } from './bookFonts';

interface Component extends NoticePackage {
  license: string;
  /** The licence text as the component ships it, if it ships one. */
  text: string | undefined;
}

const LICENSE_FILE = /^(licen[cs]e|copying)(\.(md|txt|markdown))?$/i;
// "Copyright (c) 2021 …", "Copyright 2017 …", "© 2020 …"; not licence prose such as
// "copyright notice that is included".
const COPYRIGHT_LINE = /^\s*(copyright\s*(\(c\)|©|\d{4}|:)|\(c\)\s*\d{4}|©\s*\d{4})/i;
const COMMON_LICENSES = '/usr/share/common-licenses';

// The native libraries the program links (shell/ and typeset/ CMake files),
// by Debian package, with the licence under which Debian ships them.
const NATIVE_LIBRARIES: readonly { name: string; debian: string; license: string }[] = [
  { name: 'GTK 3', debian: 'libgtk-3-0', license: 'LGPL-2.1' },
  { name: 'WebKitGTK', debian: 'libwebkit2gtk-4.1-0', license: 'LGPL-2.1' },
  { name: 'libsoup', debian: 'libsoup-3.0-0', license: 'LGPL-2.1' },
  { name: 'GLib', debian: 'libglib2.0-0', license: 'LGPL-2.1' },
  { name: 'Brotli', debian: 'libbrotli1', license: 'MIT' },
  { name: 'HarfBuzz', debian: 'libharfbuzz0b', license: 'MIT' },
  { name: 'FreeType', debian: 'libfreetype6', license: 'FTL' },
  { name: 'cairo', debian: 'libcairo2', license: 'LGPL-2.1' },
  { name: 'libpng', debian: 'libpng16-16', license: 'Libpng' },
  { name: 'libjpeg-turbo', debian: 'libturbojpeg0', license: 'IJG AND BSD-3-Clause' },
  { name: 'ICU', debian: 'libicu72', license: 'Unicode-3.0' },
  { name: 'Hyphen', debian: 'libhyphen0', license: 'LGPL-2.1' },
  { name: 'JSON for Modern C++', debian: 'nlohmann-json3-dev', license: 'MIT' },
];

function readJson(path: string): Record<string, unknown> {
  return JSON.parse(readFileSync(path, 'utf8')) as Record<string, unknown>;
}

function firstCopyright(text: string | undefined): string | undefined {
  return text?.split('\n').find((line) => COPYRIGHT_LINE.test(line))?.trim();
}

/** The licence text without its copyright lines, which are listed per component. */
function licenceBody(text: string): string {
  return text
    .split('\n')
    .filter((line) => !COPYRIGHT_LINE.test(line))
    .join('\n')
    .replace(/^\s*\n+/, '')
    .trimEnd();
}

function licenseOf(pkg: Record<string, unknown>): string {
  if (typeof pkg.license === 'string') return pkg.license.replace(/^\((.*)\)$/, '$1');
  const list = Array.isArray(pkg.licenses) ? (pkg.licenses as { type?: unknown }[]) : [];
  const types = list.map((l) => (typeof l.type === 'string' ? l.type : '')).filter((t) => t !== '');
  return types.length > 0 ? types.join(' OR ') : 'UNKNOWN';
}

function findPackage(name: string, from: string): string | undefined {
  for (let dir = from; ; dir = dirname(dir)) {
    const candidate = join(dir, 'node_modules', name, 'package.json');
    if (existsSync(candidate)) return dirname(candidate);
    if (dirname(dir) === dir) return undefined;
  }
}

function npmComponent(dir: string): Component {
  const pkg = readJson(join(dir, 'package.json'));
  const files = readdirSync(dir);
  const read = (file: string | undefined) => (file === undefined ? undefined : readFileSync(join(dir, file), 'utf8'));
  const name = String(pkg.name);
  const version = String(pkg.version);
  // A web-font package ships its faces under the font licence; its own code
  // (a loader for another platform) is not part of this program.
  const fontText = read(files.find((f) => f === 'LICENSE_FONT'));
  if (fontText !== undefined) return { name, version, license: 'OFL-1.1', text: fontText, copyright: firstCopyright(fontText) ?? '' };
  const text = read(files.find((f) => LICENSE_FILE.test(f)));
  return { name, version, license: licenseOf(pkg), text, copyright: firstCopyright(text) ?? '' };
}

/** Every production dependency of the package folders, once each. */
export function npmComponents(roots: readonly string[]): Component[] {
  const seen = new Map<string, Component>();
  const visit = (dir: string) => {
    if (seen.has(dir)) return;
    seen.set(dir, npmComponent(dir));
    const deps = readJson(join(dir, 'package.json')).dependencies;
    for (const dep of Object.keys((deps ?? {}) as object)) {
      const found = findPackage(dep, dir);
      if (found === undefined) throw new Error(`open-source notices: ${dep} (needed by ${dir}) is not installed`);
      visit(found);
    }
  };
  for (const root of roots) {
    const deps = readJson(join(root, 'package.json')).dependencies;
    for (const dep of Object.keys((deps ?? {}) as object)) {
      const found = findPackage(dep, root);
      if (found === undefined) throw new Error(`open-source notices: ${dep} is not installed in ${root}; run npm ci there`);
      visit(found);
    }
  }
  return [...seen.values()];
}

function nativeComponents(): Component[] {
  return NATIVE_LIBRARIES.flatMap(({ name, debian, license }) => {
    let version: string;
    try {
      version = execFileSync('dpkg-query', ['-W', '-f', '${Version}', debian], { encoding: 'utf8' });
    } catch {
      return []; // Not installed here, so not linked into this build either.
    }
    const copyrightFile = `/usr/share/doc/${debian}/copyright`;
    const record = existsSync(copyrightFile) ? readFileSync(copyrightFile, 'utf8') : undefined;
    const common = join(COMMON_LICENSES, license);
    const text = existsSync(common) ? readFileSync(common, 'utf8') : record;
    const copyright = record?.split('\n').find((l) => /^Copyright:/.test(l))?.replace(/^Copyright:\s*/, '').trim();
    return [{ name, version, license, text, copyright: copyright ?? '' }];
  });
}

// The ebook's web fonts, emitted by the book-fonts step from their
// Fontsource packages (build inputs, so not among the dependencies).
function webFontComponents(projectRoot: string): Component[] {
  return bookFontFiles(projectRoot)
    .filter((file) => file.name.startsWith('licenses/'))
    .map((file) => npmComponent(dirname(file.path)));
}

export function groupNotices(components: readonly Component[]): NoticeGroup[] {
  const groups = new Map<string, { body: string | undefined; packages: NoticePackage[] }>();
  const sorted = [...components].sort((a, b) => a.name.localeCompare(b.name));
  for (const c of sorted) {
    const group = groups.get(c.license) ?? { body: undefined, packages: [] };
    group.body ??= c.text === undefined ? undefined : licenceBody(c.text);
    group.packages.push(c.copyright ? { name: c.name, version: c.version, copyright: c.copyright } : { name: c.name, version: c.version });
    groups.set(c.license, group);
  }
  return [...groups.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([id, { body, packages }]) => {
      const common = join(COMMON_LICENSES, id);
      const text = body ?? (existsSync(common) ? readFileSync(common, 'utf8').trimEnd() : undefined);
      if (text === undefined) throw new Error(`open-source notices: no licence text for ${id} (${packages.map((p) => p.name).join(', ')})`);
      return { id, body: text, packages };
    });
}

export const NOTICES_MODULE = 'virtual:open-source-notices';

/** Serves `virtual:open-source-notices`, exporting OPEN_SOURCE_NOTICES. */
export function openSourceNotices(projectRoot: string): Plugin {
  const resolvedId = `\0${NOTICES_MODULE}`;
  return {
    name: 'quillmere-open-source-notices',
    resolveId: (id) => (id === NOTICES_MODULE ? resolvedId : undefined),
    load(id) {
      if (id !== resolvedId) return undefined;
      const roots = [projectRoot, resolve(projectRoot, 'resources/print-fonts')];
      const notices = groupNotices([...npmComponents(roots), ...webFontComponents(projectRoot), ...nativeComponents()]);
      return `export const OPEN_SOURCE_NOTICES = ${JSON.stringify(notices)};`;
    },
  };
}
