"""A web server on 127.0.0.1 for the import of pages from an address: serves
the files of the folder named first; a file NAME.CHARSET.html goes out as
"text/html; charset=CHARSET". Prints its port once it listens."""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def guess_type(self, path):
        parts = os.path.basename(path).split('.')
        return 'text/html; charset=' + parts[1] if len(parts) == 3 else 'text/html'

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                         functools.partial(Handler, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()
