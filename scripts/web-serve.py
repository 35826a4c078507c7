#!/usr/bin/env python3
"""Serves the web bundle on 127.0.0.1: the gzip copy of a file when the browser takes gzip,
application/wasm for the game's code (the browser compiles it as it arrives), and "no-cache"
on everything, so that a new bundle reaches the service worker at once.

scripts/web-serve.py FOLDER [PORT]; port 0 picks a free one and prints it."""
import functools
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
         '.webmanifest': 'application/manifest+json', '.html': 'text/html; charset=utf-8'}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        gz = path + '.gz'
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(gz):
            try:
                f = open(gz, 'rb')
            except OSError:
                return super().send_head()
            self.send_response(200)
            ext = os.path.splitext(path)[1]
            self.send_header('Content-Type', TYPES.get(ext, self.guess_type(path)))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
            self.end_headers()
            return f
        return super().send_head()

    # The service worker keeps the bundle for offline play; the browser's own cache would only
    # hide a new build from it.
    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))


def main():
    if len(sys.argv) < 2:
        sys.exit('usage: web-serve.py FOLDER [PORT]')
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port),
                                             functools.partial(Handler, directory=folder))
    print('tessera: serving %s on http://127.0.0.1:%d/' % (folder, server.server_address[1]),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
