// Writes NAME.gz and NAME.br beside each file of the site that compresses well (code, lists,
// the font, particle files; pictures and sounds are compressed already), for serve.mjs to send
// to browsers that accept them. The output depends only on the input: a rebuild gives the
// same bytes.
//   node platform/web/precompress.mjs SITE_DIR
import {readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const COMPRESSIBLE = /\.(wasm|js|mjs|json|html|css|svg|webmanifest|ttf|plist)$/i;

function walk(dir, out = []) {
  for (const e of readdirSync(dir, {withFileTypes: true})) {
    const f = path.join(dir, e.name);
    if (e.isDirectory()) walk(f, out);
    else if (e.isFile()) out.push(f);
  }
  return out;
}

const [dir] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node precompress.mjs SITE_DIR');
  process.exit(2);
}
for (const f of walk(dir)) {
  if (/\.(gz|br)$/.test(f)) {
    rmSync(f);  // from an earlier build; made again below from the file as it is now
    continue;
  }
}
for (const f of walk(dir)) {
  if (!COMPRESSIBLE.test(f)) continue;
  const data = readFileSync(f);
  const copies = [
    ['.gz', zlib.gzipSync(data, {level: 9})],
    ['.br', zlib.brotliCompressSync(data, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length}})],
  ];
  for (const [suffix, packed] of copies) {
    // Not worth a second copy when it saves under a tenth.
    if (packed.length < data.length * 0.9) writeFileSync(f + suffix, packed);
  }
}
