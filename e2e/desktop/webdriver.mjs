// A minimal W3C WebDriver client over fetch, for WebKitWebDriver: start the
// driver, open a session on a program, run scripts in its page.
import { spawn } from 'node:child_process';
import { createWriteStream } from 'node:fs';
import { readFile, readdir } from 'node:fs/promises';
import { createServer } from 'node:net';

export class WebDriverError extends Error {
  constructor(status, error, message) {
    super(`${error}: ${message}`);
    this.status = status;
    this.error = error;
    this.driverMessage = message;
  }
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function request(method, url, body, signal) {
  const response = await fetch(url, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal,
  });
  const text = await response.text();
  let payload;
  try {
    payload = JSON.parse(text);
  } catch {
    throw new WebDriverError(response.status, 'invalid response', text.slice(0, 200));
  }
  if (!response.ok) {
    const { error = 'unknown error', message = text } = payload?.value ?? {};
    throw new WebDriverError(response.status, error, message);
  }
  return payload.value;
}

// The parent of every running process, from /proc.
async function parents() {
  const table = new Map();
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, 'utf8');
      // The command name may hold spaces and parentheses; fields resume after the last ")".
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      table.set(Number(entry), Number(fields[1]));
    } catch {
      // The process ended while the table was read.
    }
  }
  return table;
}

// Every process below `pid`: the program and the web view's helper
// processes it started.
export async function descendants(pid) {
  const table = await parents();
  const found = [];
  const walk = (parent) => {
    for (const [child, of] of table) {
      if (of === parent) {
        found.push(child);
        walk(child);
      }
    }
  };
  walk(pid);
  return found;
}

// A process that has ended but is not yet reaped (a zombie) counts as gone.
export async function processAlive(pid) {
  try {
    const stat = await readFile(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z';
  } catch {
    return false;
  }
}

// Starts WebKitWebDriver with `env`, which it hands on to the program it
// launches. Its output, and the program's, goes to `logPath`.
export async function startDriver({ env, logPath }) {
  const port = await freePort();
  const log = createWriteStream(logPath, { flags: 'a' });
  const child = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  child.stdout.pipe(log);
  child.stderr.pipe(log);
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const url = `http://127.0.0.1:${port}`;
  for (let attempt = 0; ; attempt += 1) {
    try {
      const status = await request('GET', `${url}/status`);
      if (status?.ready) break;
    } catch (error) {
      if (child.exitCode !== null || attempt > 100) {
        child.kill('SIGKILL');
        throw new Error(`WebKitWebDriver did not start: ${error.message}`);
      }
    }
    await sleep(100);
  }
  return {
    url,
    pid: child.pid,
    async stop() {
      if (child.exitCode === null) {
        child.kill('SIGTERM');
        const stopped = await Promise.race([exited.then(() => true), sleep(5000).then(() => false)]);
        if (!stopped) child.kill('SIGKILL');
      }
      await exited;
      await new Promise((resolve) => log.end(resolve));
    },
  };
}

export class Session {
  constructor(driverUrl, id) {
    this.base = `${driverUrl}/session/${id}`;
  }

  // Opens a session on `binary`. WebKitWebDriver waits for the program for
  // as long as it takes, so a program that never starts automation would
  // hang here without `timeoutMs`.
  static async create(driverUrl, { binary, args = [], timeoutMs }) {
    const value = await request(
      'POST',
      `${driverUrl}/session`,
      {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary, args },
            timeouts: { script: 30_000, pageLoad: 30_000, implicit: 0 },
          },
        },
      },
      AbortSignal.timeout(timeoutMs),
    );
    return new Session(driverUrl, value.sessionId);
  }

  execute(script, args = []) {
    return request('POST', `${this.base}/execute/sync`, { script, args });
  }

  // `script` gets `args` and then a callback as its last argument.
  executeAsync(script, args = []) {
    return request('POST', `${this.base}/execute/async`, { script, args });
  }

  title() {
    return request('GET', `${this.base}/title`);
  }

  // Real input through the driver: `actions` are WebDriver input sources
  // (such as one of type "key"), performed together, then released.
  async performActions(actions) {
    await request('POST', `${this.base}/actions`, { actions });
    await request('DELETE', `${this.base}/actions`);
  }

  async delete() {
    await request('DELETE', this.base);
  }
}
