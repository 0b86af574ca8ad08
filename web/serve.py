#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the built page from one folder on 127.0.0.1, with the types a
browser insists on for the module and the manifest, and the page's
Content-Security-Policy as a header as well (taken from the page itself).

    serve.py FOLDER [PORT]     PORT 0 (the default 8000 if not given) picks a free one
"""
import functools
import http.server
import pathlib
import re
import sys


def main() -> int:
    folder = pathlib.Path(sys.argv[1]).resolve()
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    page = (folder / "index.html").read_text(encoding="utf-8")
    found = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page)
    policy = found.group(1).replace("&#39;", "'") if found else "default-src 'self'"

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {
            **http.server.SimpleHTTPRequestHandler.extensions_map,
            ".wasm": "application/wasm",
            ".webmanifest": "application/manifest+json",
            ".js": "text/javascript",
            ".css": "text/css",
            ".svg": "image/svg+xml",
            ".html": "text/html; charset=utf-8",
        }

        def end_headers(self) -> None:
            self.send_header("Content-Security-Policy", policy)
            self.send_header("X-Content-Type-Options", "nosniff")
            # Every visit asks again; the service worker keeps the copy
            # that works offline.
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

        def log_message(self, format: str, *args) -> None:  # noqa: A002 - the base class's name
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=str(folder)))
    print(f"Skarnel: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
