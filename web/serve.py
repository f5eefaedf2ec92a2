#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 with the headers that make the page
cross-origin isolated (COOP same-origin, COEP require-corp), which browsers
ask for before they give a page threads; --plain-host leaves them out, as a
static host that knows nothing of them would."""
import argparse
import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        if self.server.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default="build-web", help="the folder to serve")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free one")
    parser.add_argument("--verbose", action="store_true", help="log each request")
    parser.add_argument("--plain-host", action="store_true",
                        help="no cross-origin isolation headers: the page runs its plain variant")
    args = parser.parse_args()
    handler = functools.partial(IsolatedHandler, directory=args.root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        server.verbose = args.verbose
        server.isolated = not args.plain_host
        print(f"serving {args.root} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            return 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
