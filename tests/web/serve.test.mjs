// platform/web/serve.mjs as a program: what each kind of path is answered with, precompressed
// copies, aborted downloads and idle connections that must not take it down, strict ports and
// its log. It runs as its own process (as an unprivileged user when the tests run as root, so
// an unreadable file is unreadable to it).
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import {chmodSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync,
        utimesSync, writeFileSync} from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import zlib from 'node:zlib';

import {root, siteDir, sleep} from './support.mjs';

const serveJs = path.join(root, 'platform/web/serve.mjs');
const asRoot = process.getuid && process.getuid() === 0;
const NOBODY = 65534;

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The server on `dir`: {port, pid, lines (its stdout), stop()}.
async function startServe(dir) {
  const port = await freePort();
  const child = spawn(process.execPath, [serveJs, dir, String(port)],
                      {stdio: ['ignore', 'pipe', 'pipe'],
                       ...(asRoot ? {uid: NOBODY, gid: NOBODY} : {})});
  const lines = [];
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  await new Promise((resolve, reject) => {
    let buffer = '';
    child.stdout.on('data', (d) => {
      buffer += d;
      const parts = buffer.split('\n');
      buffer = parts.pop();
      for (const l of parts) {
        lines.push(l);
        if (l.startsWith('ABC Trail: ')) resolve();
      }
    });
    child.once('exit', (code) => reject(new Error(`serve.mjs exited ${code}: ${stderr}`)));
  });
  return {
    port, pid: child.pid, lines, child,
    alive: () => child.exitCode === null,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill();
    }),
  };
}

// GET of a raw request path (no URL normalising on our side): {status, headers, body}.
function get(port, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, path: rawPath, headers, agent: false},
                             (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers,
                                   body: Buffer.concat(chunks)}));
      res.on('error', reject);
    });
    req.setTimeout(10000, () => req.destroy(new Error(`no answer to ${rawPath}`)));
    req.on('error', reject);
    req.end();
  });
}

function openFiles(pid) {
  return readdirSync(`/proc/${pid}/fd`).length;
}

// A small site with a trap of each kind beside ordinary files.
function makeSite() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'abc-serve-'));
  chmodSync(dir, 0o755);
  const site = path.join(dir, 'site');
  mkdirSync(site);
  writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>x</title>\n');
  const script = 'console.log("abc");\n'.repeat(200);
  writeFileSync(path.join(site, 'app.js'), script);
  writeFileSync(path.join(site, 'app.js.gz'), zlib.gzipSync(script));
  writeFileSync(path.join(site, 'app.js.br'), zlib.brotliCompressSync(script));
  // A copy left from an earlier build of a file changed since: never sent for it.
  writeFileSync(path.join(site, 'stale.js.gz'), zlib.gzipSync('old();\n'));
  utimesSync(path.join(site, 'stale.js.gz'), new Date(2020, 0, 1), new Date(2020, 0, 1));
  writeFileSync(path.join(site, 'stale.js'), 'fresh();\n');
  writeFileSync(path.join(site, 'big.bin'), Buffer.alloc(8 << 20, 7));
  writeFileSync(path.join(site, 'secret.txt'), 'no\n');
  chmodSync(path.join(site, 'secret.txt'), 0o000);
  mkdirSync(path.join(site, 'trap/index.html'), {recursive: true});
  mkdirSync(path.join(site, 'empty'));
  writeFileSync(path.join(dir, 'beside.txt'), 'outside the site\n');
  symlinkSync('/etc/passwd', path.join(site, 'passwd'));
  symlinkSync('../beside.txt', path.join(site, 'beside.txt'));
  symlinkSync('/etc', path.join(site, 'etc'));
  symlinkSync('app.js', path.join(site, 'alias.js'));
  return {dir, site, script};
}

describe('serve.mjs', () => {
  let fixture, server;
  before(async () => {
    fixture = makeSite();
    server = await startServe(fixture.site);
  });
  after(async () => {
    await server?.stop();
    rmSync(fixture.dir, {recursive: true, force: true});
  });

  test('each kind of path gets its answer and the server stays up', async () => {
    const cases = [
      ['/', 200, 'text/html'],
      ['/index.html', 200, 'text/html'],
      ['/app.js', 200, 'text/javascript'],
      ['/alias.js', 200, 'text/javascript'],   // a link inside the site
      ['/secret.txt', 403],                    // unreadable
      ['/passwd', 403],                        // a link out of the site
      ['/beside.txt', 403],
      ['/etc/passwd', 403],                    // through a linked folder out of it
      ['/%2e%2e/beside.txt', 403],
      ['/..%2f..%2fetc%2fpasswd', 403],
      ['/trap/', 404],                         // its index.html is a folder
      ['/trap/index.html', 404],
      ['/empty/', 404],
      ['/nothing-here', 404],
      ['/a%00b', 400],
      ['/%zz', 400],
    ];
    for (const [p, status, type] of cases) {
      const r = await get(server.port, p);
      assert.equal(r.status, status, `${p}: ${r.body}`);
      if (type) assert.ok(r.headers['content-type'].startsWith(type), `${p}`);
      assert.ok(!r.body.includes('root:'), `${p} showed /etc/passwd`);
    }
    assert.ok(server.alive());
    // One log line a request, naming the path and the answer.
    await sleep(200);
    const logged = server.lines.filter((l) => / (GET|HEAD) /.test(l));
    assert.equal(logged.length, cases.length);
    for (const [i, [p, status]] of cases.entries())
      assert.ok(logged[i].includes(`${JSON.stringify(p)} ${status}`), logged[i]);
  });

  test('precompressed copies go to browsers that take them and decode to the file; ' +
       'a copy the browser has costs no download', async () => {
    const cases = [
      ['gzip, deflate, br', 'br'],
      ['gzip', 'gzip'],
      ['br;q=0, gzip', 'gzip'],
      ['identity', undefined],
      ['', undefined],
    ];
    for (const [accept, encoding] of cases) {
      const r = await get(server.port, '/app.js', accept ? {'accept-encoding': accept} : {});
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-encoding'], encoding, accept);
      assert.equal(Number(r.headers['content-length']), r.body.length);
      const body = encoding === 'br' ? zlib.brotliDecompressSync(r.body)
                 : encoding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
      assert.equal(body.toString(), fixture.script, accept);
    }
    // A browser checking the copy it has gets a 304 and no body; a changed tag gets the file.
    const first = await get(server.port, '/app.js', {'accept-encoding': 'gzip'});
    const again = await get(server.port, '/app.js', {'accept-encoding': 'gzip',
                                                     'if-none-match': first.headers.etag});
    assert.deepEqual([again.status, again.body.length], [304, 0]);
    const other = await get(server.port, '/app.js', {'if-none-match': first.headers.etag});
    assert.equal(other.status, 200, 'the plain file has a tag of its own');
    const stale = await get(server.port, '/stale.js', {'accept-encoding': 'gzip'});
    assert.equal(stale.headers['content-encoding'], undefined);
    assert.equal(stale.body.toString(), 'fresh();\n');
  });

  test('aborted downloads leave no file open', async () => {
    const abort = () => new Promise((resolve) => {
      const req = http.get({host: '127.0.0.1', port: server.port, path: '/big.bin',
                            agent: false}, (res) => {
        res.once('data', () => { req.destroy(); resolve(); });
      });
      req.on('error', () => resolve());
    });
    await abort();
    await sleep(200);
    const before = openFiles(server.pid);
    for (let i = 0; i < 300; i += 10)
      await Promise.all(Array.from({length: 10}, abort));
    await sleep(500);
    assert.ok(openFiles(server.pid) <= before + 5,
              `${openFiles(server.pid)} descriptors open, ${before} before`);
    assert.equal((await get(server.port, '/index.html')).status, 200);
  });

  test('a thousand idle connections do not keep a request out', async () => {
    const sockets = [];
    try {
      for (let i = 0; i < 1000; ++i) {
        const s = net.connect(server.port, '127.0.0.1');
        s.on('error', () => {});
        sockets.push(s);
      }
      await Promise.all(sockets.map((s) => new Promise((r) => {
        s.once('connect', r);
        s.once('close', r);
      })));
      // One that sends half a request and stops.
      sockets[0].write('GET /index.html HTTP/1.1\r\nHost: x\r\n');
      const r = await get(server.port, '/index.html');
      assert.equal(r.status, 200);
      assert.ok(server.alive());
      assert.ok(openFiles(server.pid) < 400, `${openFiles(server.pid)} descriptors open`);
    } finally {
      for (const s of sockets) s.destroy();
    }
  });
});

describe('serve.mjs ports', () => {
  test('anything but a decimal port from 1 to 65535 exits 2 with a message', () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'abc-serve-'));
    try {
      for (const port of ['0x50', '1e3', '', ' ', '0', '65536', '-1', '80.0', '+80', '８０',
                          '99999999999']) {
        const r = spawnSync(process.execPath, [serveJs, dir, port], {encoding: 'utf8',
                                                                      timeout: 10000});
        assert.equal(r.status, 2, `port ${JSON.stringify(port)}: ${r.stdout}${r.stderr}`);
        assert.match(r.stderr, /port must be a decimal number from 1 to 65535/);
      }
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
  });
});

describe('the built site', () => {
  test('every precompressed file decodes to its original', () => {
    const packed = [];
    const walk = (d) => {
      for (const e of readdirSync(d, {withFileTypes: true})) {
        const f = path.join(d, e.name);
        if (e.isDirectory()) walk(f);
        else if (/\.(gz|br)$/.test(e.name)) packed.push(f);
      }
    };
    walk(siteDir);
    for (const wanted of ['abc-trail.wasm', 'abc-trail.js', 'assets.json'])
      for (const suffix of ['.gz', '.br'])
        assert.ok(packed.includes(path.join(siteDir, wanted + suffix)), `no ${wanted}${suffix}`);
    for (const f of packed) {
      const data = readFileSync(f);
      const decoded = f.endsWith('.gz') ? zlib.gunzipSync(data) : zlib.brotliDecompressSync(data);
      assert.ok(decoded.equals(readFileSync(f.slice(0, -3))), `${f} differs from its original`);
    }
  });
});
