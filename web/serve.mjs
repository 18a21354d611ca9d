// Serves the built page on 127.0.0.1: node web/serve.mjs DIR [PORT]
// Files are sent precompressed (.br, then .gz) when the browser takes it, so
// what a phone downloads is what the size goals measure. Prints the address.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

export async function serve(dir, port = 0) {
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = normalize(join(dir, path.endsWith('/') ? path + 'index.html' : path));
      if (!file.startsWith(normalize(dir))) throw new Error('outside');
      const accepted = String(request.headers['accept-encoding'] || '');
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      let body = null;
      for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.includes(encoding)) continue;
        try {
          body = await readFile(file + suffix);
          headers['Content-Encoding'] = encoding;
          break;
        } catch {
          // not precompressed that way
        }
      }
      if (!body) {
        await stat(file);
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2];
  const wanted = Number(process.argv[3] || 8000);
  let served;
  try {
    served = await serve(dir, wanted);
  } catch {
    served = await serve(dir, 0); // that port is taken: any free one
  }
  console.log(served.url);
}
