// The real program under test: a profile of private folders, a run of the
// program under WebKitWebDriver, and IPC calls made from inside its page.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, realpath, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { Session, descendants, processAlive, startDriver } from './webdriver.mjs';

export const IDENTIFIER = 'com.vantorel.quillmere';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it gives something other than undefined/false.
export async function waitFor(probe, { timeoutMs = 15_000, what = 'the condition' } = {}) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      const value = await probe();
      if (value !== undefined && value !== false) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
    await sleep(100);
  }
}

// Runs `script` in the page every 100 ms and times each round trip, which a
// busy page answers late: for `forMs`, or without it until the script gives
// something other than undefined, null or false. Answers the last value and
// the slowest round trip in milliseconds.
export async function timedAnswers(app, script, { args = [], forMs, timeoutMs = 60_000, what = 'the condition' } = {}) {
  const end = Date.now() + (forMs ?? timeoutMs);
  let slowest = 0;
  for (;;) {
    const asked = Date.now();
    const value = await app.execute(script, args);
    slowest = Math.max(slowest, Date.now() - asked);
    const given = value !== undefined && value !== null && value !== false;
    if (forMs === undefined && given) return { value, slowest };
    if (Date.now() > end) {
      if (forMs === undefined) throw new Error(`timed out waiting for ${what}`);
      return { value, slowest };
    }
    await sleep(100);
  }
}

// The window answers a script within `limitMs`, every time it is asked, for `forMs`.
export async function answersThroughout(app, forMs, limitMs) {
  const { slowest } = await timedAnswers(app, 'return 1', { forMs });
  assert.ok(slowest < limitMs, `the window answered within ${String(limitMs)} ms (slowest ${String(slowest)} ms)`);
}

// Reloads the page and waits for the new one: a check made straight after
// `location.reload()` may still find what it looks for in the old page,
// which is about to go. The new page paints its splash over everything
// until its first load has ended and the splash has faded; a real click
// made before then lands on the splash.
export async function reloadPage(app) {
  await app.execute('window.__beforeReload = true; location.reload(); return true;');
  await waitFor(() => app.execute('return document.readyState === "complete" && window.__beforeReload !== true'), {
    what: 'the page to load again',
  });
  // It goes at the latest 15 s after the page starts, loaded or not.
  await waitFor(() => app.execute("return document.getElementById('splash') === null"), { what: 'the splash to go', timeoutMs: 30_000 });
}

// Clicks the button with this accessible name or text, as the author would.
export function click(app, name, within = 'document') {
  return waitFor(
    () =>
      app.execute(
        `const [name, within] = arguments;
         const scope = within === 'document' ? document : document.querySelector(within);
         const button = scope && [...scope.querySelectorAll('button')].find(
           (b) => !b.disabled && (b.getAttribute('aria-label') === name || b.textContent.trim() === name));
         if (!button) return false;
         button.click();
         return true;`,
        [name, within],
      ),
    { what: `the button "${name}"` },
  );
}

// Sends WebDriver input: the program takes it as real key presses and
// mouse clicks, not as events made inside the page.
async function sendInput(app, path, body) {
  const response = await fetch(`${app.session.base}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`input failed: ${await response.text()}`);
  return (await response.json()).value;
}

// Presses and releases each key of `keys` in turn, where the focus is.
export function pressKeys(app, keys) {
  const actions = [...keys].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  return sendInput(app, '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
}

// Clicks the element that `selector` finds with the mouse.
export async function clickWithMouse(app, selector) {
  const found = await sendInput(app, '/element', { using: 'css selector', value: selector });
  const [id] = Object.values(found);
  await sendInput(app, `/element/${id}/click`, {});
}

export const pageText = (app) => app.execute('return document.body.innerText');

// Answers the window's close dialog with the button labelled `label`, once
// it shows. The click ends the program, so it comes a moment after the
// script has answered, and a session that ends before the answer reaches us
// is what the click was for.
export async function answerCloseDialog(app, label) {
  const find = `const b = [...document.querySelectorAll('[role="dialog"] button')].find((x) => x.textContent.trim() === arguments[0]);`;
  await waitFor(() => app.execute(`${find} return Boolean(b);`, [label]), { what: 'the close dialog' });
  try {
    await app.execute(`${find} setTimeout(() => b.click(), 100); return true;`, [label]);
  } catch {
    // The program went before it answered.
  }
}

// Private home, XDG and runtime folders for one test, so runs never share
// or touch the user's data. The program derives every folder it uses from
// these variables.
export async function makeProfile() {
  const root = await realpath(await mkdtemp(join(tmpdir(), 'quillmere-desktop-')));
  const profile = {
    root,
    home: join(root, 'home'),
    config: join(root, 'config'),
    data: join(root, 'data'),
    cache: join(root, 'cache'),
    runtime: join(root, 'runtime'),
    driverLog: join(root, 'driver.log'),
  };
  for (const folder of [profile.home, profile.config, profile.data, profile.cache]) await mkdir(folder);
  await mkdir(profile.runtime, { mode: 0o700 });
  profile.appConfig = join(profile.config, IDENTIFIER);
  profile.appData = join(profile.data, IDENTIFIER);
  profile.windowStateFile = join(profile.appConfig, '.window-state.json');
  profile.logFile = join(profile.appData, 'logs', 'Quillmere.log');
  // Retried: a helper process of the web view may still be letting go of its files.
  profile.remove = () => rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  return profile;
}

function environment(profile) {
  return {
    ...process.env,
    HOME: profile.home,
    XDG_CONFIG_HOME: profile.config,
    XDG_DATA_HOME: profile.data,
    XDG_CACHE_HOME: profile.cache,
    XDG_RUNTIME_DIR: profile.runtime,
    // No accessibility bus under Xvfb; without this GTK waits for one.
    NO_AT_BRIDGE: '1',
  };
}

// Runs in the page: one raw IPC call through the shell's script message
// handler (JSON only). A rejection is described as it arrived: an Error or
// not, and its text.
const MESSAGE_SCRIPT = `
const [cmd, args, done] = arguments;
try {
  window.webkit.messageHandlers.quillmere.postMessage({ cmd, args }).then(
    (reply) => done({ ok: true, value: reply && reply.value, channels: reply && reply.channels }),
    (reason) => done({ ok: false, isError: reason instanceof Error, message: reason instanceof Error ? reason.message : String(reason) }),
  );
} catch (error) {
  done({ ok: false, thrown: true, message: String(error) });
}
`;

// Runs in the page: one raw call over the binary transport, for calls that
// send or answer bytes. Bytes cross WebDriver as arrays of numbers.
const BINARY_SCRIPT = `
const [cmd, args, payload, done] = arguments;
const invocation = payload ? { cmd, args, payload: true } : { cmd, args };
fetch('/__quillmere__/ipc', {
  method: 'POST',
  headers: { 'Quillmere-Invoke': encodeURIComponent(JSON.stringify(invocation)) },
  body: payload ? new Uint8Array(payload).buffer : null,
}).then(async (response) => {
  if (!response.ok) return done({ ok: false, message: await response.text() });
  const type = response.headers.get('Content-Type') || '';
  const value = type.startsWith('application/octet-stream')
    ? { bytes: Array.from(new Uint8Array(await response.arrayBuffer())) }
    : JSON.parse(await response.text());
  done({ ok: true, value });
}, (error) => done({ ok: false, thrown: true, message: String(error) }));
`;

export class ProgramRun {
  constructor(profile, driver, session) {
    this.profile = profile;
    this.driver = driver;
    this.session = session;
  }

  static async start(binary, profile, { sessionTimeoutMs = 60_000 } = {}) {
    const driver = await startDriver({ env: environment(profile), logPath: profile.driverLog });
    let session;
    try {
      // Test builds allow a WebDriver session only when started with this option.
      session = await Session.create(driver.url, { binary, args: ['--automation'], timeoutMs: sessionTimeoutMs });
    } catch (error) {
      await stopPrograms(driver.pid);
      await driver.stop();
      throw error;
    }
    const run = new ProgramRun(profile, driver, session);
    await waitFor(() => session.execute('return document.readyState === "complete"'), { what: 'the page to load' });
    return run;
  }

  ipc(cmd, args = {}) {
    return this.session.executeAsync(MESSAGE_SCRIPT, [cmd, args]);
  }

  // `payload`: an array of byte values, or nothing.
  ipcBinary(cmd, args = {}, payload = null) {
    return this.session.executeAsync(BINARY_SCRIPT, [cmd, args, payload]);
  }

  execute(script, args) {
    return this.session.execute(script, args);
  }

  executeAsync(script, args) {
    return this.session.executeAsync(script, args);
  }

  // Ends the program the way the interface does (the window's destroy
  // command), so it exits normally and writes what it keeps at exit. Waits
  // for the web view's helper processes too: they write the storage, and the
  // next run must not start before they are done.
  async quit() {
    const programs = await descendants(this.driver.pid);
    // The answer may never come: the window, and the page with it, is gone.
    await this.ipc('plugin:window|destroy').catch(() => undefined);
    await waitFor(async () => !(await Promise.all(programs.map(processAlive))).some(Boolean), {
      what: 'the program to exit',
    });
    await this.session.delete().catch(() => undefined);
    await this.driver.stop();
  }

  // Ends the program as a crash or a power cut would: every process of it
  // killed at once (SIGKILL), with no chance to write anything more; then
  // the driver is let go.
  async crash() {
    await stopPrograms(this.driver.pid);
    await this.session.delete().catch(() => undefined);
    await this.driver.stop();
  }

  // Tears everything down, whatever state it is in.
  async kill() {
    await this.session.delete().catch(() => undefined);
    await stopPrograms(this.driver.pid);
    await this.driver.stop();
  }
}

async function stopPrograms(driverPid) {
  for (const pid of await descendants(driverPid)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }
}

const CLOCK_TICKS_PER_SECOND = 100;

// When the program's process began, in milliseconds since the epoch, from
// the kernel's own record (its start in clock ticks after boot).
export async function processStartMs(driverPid) {
  for (const pid of await descendants(driverPid)) {
    const comm = (await readFile(`/proc/${pid}/comm`, 'utf8').catch(() => '')).trim();
    if (comm !== 'quillmere') continue;
    const stat = await readFile(`/proc/${pid}/stat`, 'utf8');
    const ticks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19]);
    const boot = Number(/^btime (\d+)$/m.exec(await readFile('/proc/stat', 'utf8'))[1]);
    return boot * 1000 + (ticks * 1000) / CLOCK_TICKS_PER_SECOND;
  }
  throw new Error('the program process was not found');
}

// Whether the program was built with the WebDriver automation hook: the
// symbol it needs from WebKitGTK is named in its dynamic symbol table.
export async function supportsAutomation(binary) {
  const bytes = await readFile(binary);
  return bytes.includes('webkit_web_context_set_automation_allowed');
}
