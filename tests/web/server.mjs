// A static file server on 127.0.0.1 for the browser tests: the site folder as any web server
// would serve it, with the types browsers need (.wasm as application/wasm), and as static servers
// do, the file's time (Last-Modified) and an ETag from its size and time, so that a browser
// revalidating a file it has gets a 304.
// For drivers that cannot run a script before the page's own (WebDriver classic), the page asked
// for as /?hooks=JSON comes with one more script ahead of the page's: it sets the test hooks
// and catches every error and console error into window.vantorelErrors, as the first thing the
// page runs.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.ico': 'image/x-icon', '.png': 'image/png', '': 'text/plain',
  '.webmanifest': 'application/manifest+json',
};

function hooksScript(json) {
  return `window.vantorelTestHooks = ${JSON.stringify(JSON.parse(json || 'null'))};
window.vantorelErrors = [];
window.addEventListener('error', (e) => window.vantorelErrors.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.vantorelErrors.push(String(e.reason)));
{
  const error = console.error.bind(console);
  console.error = (...args) => { window.vantorelErrors.push(args.join(' ')); error(...args); };
}
`;
}

export function startServer(root) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname === '/test-hooks.js') {
      response.writeHead(200, { 'Content-Type': types['.js'] }).end(hooksScript(url.searchParams.get('hooks')));
      return;
    }
    if (url.pathname === '/' && url.searchParams.has('hooks')) {
      const page = fs.readFileSync(path.join(root, 'index.html'), 'utf8').replace(
          '<script', `<script src="test-hooks.js?hooks=${encodeURIComponent(url.searchParams.get('hooks'))}"></script>\n<script`);
      response.writeHead(200, { 'Content-Type': types['.html'] }).end(page);
      return;
    }
    const relative = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.resolve(root, relative);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    const stat = fs.statSync(file);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, { ETag: etag }).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              ETag: etag, 'Last-Modified': stat.mtime.toUTCString() });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
