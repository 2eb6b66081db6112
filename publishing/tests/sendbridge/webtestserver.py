"""A web server for the folder tests: serves a folder on 127.0.0.1 at a port
the system picks, prints the port on its first line once it listens, and
writes one JSON line per answer (path, status, body) to the answer log.

Modes:
  plain     serves the files as they are (".htaccess" means nothing);
  htaccess  refuses (403) every file below a folder that holds ".htaccess";
  catchall  answers every address with a page of its own (status 200);
  trailing  serves the files with more text after them.
"""
import argparse
import functools
import http.server
import json
import os
import posixpath
import sys
import urllib.parse

CATCHALL_PAGE = b"<html><body>Welcome to the site</body></html>"
TRAILER = b"<!-- more text after the file -->"


def make_handler(root, mode, log_path):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self, status, body):
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps({"path": self.path, "status": status,
                                      "body": body.decode("utf-8", "replace")}) + "\n")
            self.send_response(status)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def closed_by_htaccess(self, relative):
            folder = os.path.dirname(relative)
            while True:
                if os.path.exists(os.path.join(root, folder, ".htaccess")):
                    return True
                if not folder:
                    return False
                folder = os.path.dirname(folder)

        def do_GET(self):
            if mode == "catchall":
                return self.answer(200, CATCHALL_PAGE)
            relative = posixpath.normpath(urllib.parse.unquote(
                urllib.parse.urlsplit(self.path).path)).lstrip("/")
            if relative.startswith(".."):
                return self.answer(404, b"not found")
            path = os.path.join(root, relative)
            if not os.path.isfile(path):
                return self.answer(404, b"<html><body>not found</body></html>")
            if mode == "htaccess" and self.closed_by_htaccess(relative):
                return self.answer(403, b"<html><body>forbidden</body></html>")
            with open(path, "rb") as served:
                body = served.read()
            self.answer(200, body + (TRAILER if mode == "trailing" else b""))

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--mode", default="plain")
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    handler = make_handler(os.path.abspath(args.root), args.mode, args.log)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
