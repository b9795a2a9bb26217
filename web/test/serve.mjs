// Serves the browser version's folder on 127.0.0.1 only, each file compressed with gzip for a
// browser that takes it, as a web server would serve it.
//   node serve.mjs SITE_FOLDER [PORT]      (port 0: any free one; the address is printed)
// Also used by the browser test (startServer), which reads the sizes sent from `served`.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

const kNotFound = '<!doctype html><title>Not found</title><p>Not found.</p>\n';

function notFound(response) {
  response.writeHead(404, { 'Content-Type': kTypes['.html'] }).end(kNotFound);
}

// Resolves with { server, url, served }: `served` maps each path asked for to the bytes sent.
export function startServer(folder, port = 0) {
  const compressed = new Map();  // path -> gzip bytes, made once
  const served = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const relative = normalize(path === '/' ? '/index.html' : path).replace(/^[/\\]+/, '');
    const type = kTypes[extname(relative)];
    if (!type || relative.startsWith('..') || relative.includes(`..${sep}`)) {
      notFound(response);
      return;
    }
    let body;
    try {
      body = await readFile(join(folder, relative));
    } catch {
      notFound(response);
      return;
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      if (!compressed.has(relative)) compressed.set(relative, gzipSync(body, { level: 9 }));
      body = compressed.get(relative);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    served.set('/' + relative, body.length);
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, served });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '8032'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await startServer(folder, Number(port));
  console.log(`web: serving ${folder} on ${url} (Ctrl-C stops)`);
}
