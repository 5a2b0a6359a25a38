// A static file server for the web build, on 127.0.0.1 only.
//   node platform/web/serve.mjs DIR [PORT]     (port 8000 by default; PORT is 1 to 65535)
// Also imported by the browser tests and the benchmark, which start and stop it themselves.
//
// It stays up whatever a request does: a file that cannot be read is answered (403 or 500),
// an aborted download closes its file at once, a path that leads out of DIR (through `..` or a
// symbolic link) is refused, a folder is never sent as a file, and connections are bounded (the
// longest idle one is closed to make room) and timed out when idle. Where the build left a
// precompressed copy beside a file (NAME.br, NAME.gz, not older than the file) and the browser
// accepts it, that copy is sent with its Content-Encoding. Each answer carries an ETag, so a
// browser's check of a file it has costs no download. One log line per request.
import {promises as fs} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {pipeline} from 'node:stream';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml', '.mp3': 'audio/mpeg', '.ttf': 'font/ttf',
  '.plist': 'application/xml',
};

// Precompressed copies, best first, as the build names them.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

export const LIMITS = {
  connections: 256,      // open at once; a new one past this closes the longest idle one
  idleMs: 15000,         // a connection with no request in flight is closed after this
  headersMs: 10000,      // a request's headers must arrive within this
  requestMs: 60000,      // and the whole request within this
};

// The port of the command line: decimal 1 to 65535, nothing else; null when it is not one.
export function parsePort(text) {
  if (typeof text !== 'string' || !/^[0-9]{1,5}$/.test(text)) return null;
  const port = Number(text);
  return port >= 1 && port <= 65535 ? port : null;
}

// Whether the Accept-Encoding header `header` allows `coding` (q=0 refuses it).
function accepts(header, coding) {
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (name !== coding && name !== '*') continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

function inside(dir, file) {
  return file === dir || file.startsWith(dir + path.sep);
}

// Opens the regular file `file` if its real path lies inside `realBase`:
// {handle, stat} or {status} (403 outside or unreadable, 404 missing or not a regular file).
async function openInside(realBase, file) {
  let real;
  try {
    real = await fs.realpath(file);
  } catch (e) {
    return {status: e.code === 'EACCES' ? 403 : 404};
  }
  if (!inside(realBase, real)) return {status: 403};
  let handle;
  try {
    handle = await fs.open(real, 'r');
  } catch (e) {
    return {status: e.code === 'EACCES' || e.code === 'EPERM' ? 403 : 404};
  }
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return {handle, stat};
  } catch {
    // answered as missing below
  }
  await handle.close();
  return {status: 404};
}

const REASONS = {400: 'bad request', 403: 'forbidden', 404: 'not found', 405: 'not allowed',
                 500: 'read error'};

// Resolves with {server, port, url}. `log` takes one line per request (null: none).
export function startServer(root, port = 0, {log = null, limits = LIMITS} = {}) {
  const base = path.resolve(root);
  const realBasePromise = fs.realpath(base);
  const idle = new Set();  // sockets with no request in flight, oldest first

  async function answer(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') return {status: 405};
    let file;
    try {
      const url = new URL(req.url, 'http://localhost');
      const name = decodeURIComponent(url.pathname);
      if (name.includes('\0')) return {status: 400};
      file = path.resolve(base, '.' + name);
    } catch {
      return {status: 400};
    }
    if (!inside(base, file)) return {status: 403};
    const realBase = await realBasePromise;
    try {
      if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
    } catch (e) {
      if (e.code === 'EACCES') return {status: 403};
    }
    const plain = await openInside(realBase, file);
    if (!plain.handle) return plain;
    let {handle, stat} = plain;
    let encoding = null;
    for (const [coding, suffix] of ENCODINGS) {
      if (!accepts(req.headers['accept-encoding'], coding)) continue;
      const packed = await openInside(realBase, file + suffix);
      if (!packed.handle) continue;
      if (packed.stat.mtimeMs < stat.mtimeMs) {  // older than the file: not its copy any more
        await packed.handle.close();
        continue;
      }
      await handle.close();
      ({handle, stat} = packed);
      encoding = coding;
      break;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    // A browser that has this very file answers its no-cache check with a 304, no body.
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}` +
                `-${encoding || 'identity'}"`;
    headers['ETag'] = tag;
    const asked = String(req.headers['if-none-match'] || '').split(',')
                      .map((t) => t.trim().replace(/^W\//, ''));
    if (asked.includes(tag) || asked.includes('*')) {
      await handle.close();
      delete headers['Content-Length'];
      res.writeHead(304, headers).end();
      return {status: 304};
    }
    if (req.method === 'HEAD') {
      await handle.close();
      res.writeHead(200, headers).end();
      return {status: 200, sent: 0};
    }
    // The file is open and regular: a read error now is a fault of the disk, and cuts the
    // response. An aborted request destroys the stream, which closes the file.
    res.writeHead(200, headers);
    const stream = handle.createReadStream();
    return new Promise((resolve) => {
      pipeline(stream, res, (e) => resolve({status: 200, aborted: !!e}));
    });
  }

  const server = http.createServer((req, res) => {
    const started = Date.now();
    idle.delete(req.socket);
    const done = ({status, aborted}) => {
      if (!res.headersSent && !res.destroyed) {
        res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'})
            .end(`${REASONS[status] || 'error'}\n`);
      }
      if (log) {
        log(`${new Date(started).toISOString()} ${req.method} ${JSON.stringify(req.url)} ` +
            `${status}${aborted ? ' aborted' : ''} ${Date.now() - started}ms`);
      }
    };
    answer(req, res).then(done, () => done({status: 500}));
    res.on('close', () => {
      if (!req.socket.destroyed) idle.add(req.socket);
    });
  });
  server.keepAliveTimeout = limits.idleMs;
  server.headersTimeout = limits.headersMs;
  server.requestTimeout = limits.requestMs;
  const open = new Set();
  server.on('connection', (socket) => {
    socket.setTimeout(limits.idleMs, () => socket.destroy());
    open.add(socket);
    idle.add(socket);
    socket.on('close', () => {
      open.delete(socket);
      idle.delete(socket);
    });
    // Past the bound, the longest idle connection makes room (one in a request stays).
    if (open.size <= limits.connections) return;
    for (const s of idle) {
      if (s === socket) continue;
      s.destroy();
      return;
    }
    socket.destroy();  // every other one is busy
  });
  server.on('clientError', (e, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.removeListener('error', reject);
      server.on('error', (e) => log?.(`server error: ${e.message}`));
      const p = server.address().port;
      resolve({server, port: p, url: `http://127.0.0.1:${p}/`});
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, portText, ...rest] = process.argv.slice(2);
  const port = portText === undefined ? 8000 : parsePort(portText);
  if (!dir || rest.length) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  if (port === null) {
    console.error(`serve.mjs: the port must be a decimal number from 1 to 65535, ` +
                  `not ${JSON.stringify(portText)}`);
    process.exit(2);
  }
  fs.stat(dir).then((s) => {
    if (!s.isDirectory()) throw new Error(`not a folder: ${dir}`);
    return startServer(dir, port, {log: (line) => console.log(line)});
  }).then(({url}) => {
    console.log(`ABC Trail: ${url}  (Ctrl-C stops)`);
  }, (e) => {
    console.error(`serve.mjs: ${e.code === 'ENOENT' ? `no such folder: ${dir}` : e.message}`);
    process.exit(1);
  });
}
