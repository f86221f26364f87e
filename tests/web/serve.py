"""Serves the web build's folder on 127.0.0.1 (the page's files only, with the types a
browser needs for WebAssembly) and prints the address."""

import argparse
import functools
import http.server
import sys
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt page is picked up at the next load.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def serve(folder, port, verbose=False, announce=print):
    handler = functools.partial(PageHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    server.daemon_threads = True
    announce(f"http://127.0.0.1:{server.server_address[1]}/")
    return server


def serve_in_background(folder):
    """Serves `folder` on a free port from a thread of this process; returns (server, address)."""
    address = []
    server = serve(folder, 0, announce=address.append)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, address[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8321)
    parser.add_argument("--verbose", action="store_true")
    options = parser.parse_args()
    server = serve(options.folder, options.port, options.verbose,
                   lambda address: print(f"serve-web: the game is at {address} (Ctrl+C stops)", flush=True))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
