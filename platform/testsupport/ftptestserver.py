"""A throw-away FTP server for the tests: one user with a root folder (and a
read-only user of it), on 127.0.0.1 at a port the system picks, plainly or
with explicit TLS.

Prints the port on the first line of its output once it listens, and writes
every command line it receives (a password masked) to the command log.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def command_logger(base, log_path):
    class CommandLogHandler(base):
        def pre_process_command(self, line, cmd, arg):
            with open(log_path, "a", encoding="utf-8", errors="replace") as log:
                log.write(("PASS ***" if cmd == "PASS" else line) + "\n")
            return super().pre_process_command(line, cmd, arg)

    return CommandLogHandler


def tls_handler(cert, key):
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class HandshakeDTPHandler(TLS_DTPHandler):
        # A client may start the data connection's handshake before it sends
        # the transfer command; the stock handler then finds the connection
        # readable while it expects nothing and closes it.
        def readable(self):
            if self._ssl_accepting:
                return True
            return super().readable()

    class Handler(TLS_FTPHandler):
        pass

    Handler.certfile = cert
    Handler.keyfile = key
    Handler.dtp_handler = HandshakeDTPHandler
    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--upload-limit", type=int, default=0)
    parser.add_argument("--upload-keep", type=int, default=0)
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    authorizer = DummyAuthorizer()
    # Every right, changing modes included.
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    # A second user of the same root who may only look and read.
    authorizer.add_user(args.user + "-reader", args.password, args.root, perm="elr")
    base = tls_handler(args.cert, args.key) if args.cert else FTPHandler
    handler = command_logger(base, args.log)
    if args.upload_limit > 0:
        # Uploads crawl, so that a test can act while one runs.
        from pyftpdlib.handlers import ThrottledDTPHandler

        class ThrottledHandler(ThrottledDTPHandler):
            read_limit = args.upload_limit

        handler.dtp_handler = ThrottledHandler
    if args.upload_keep > 0:
        # Uploads lose all but their first bytes, yet are reported complete.
        class LosingHandler(handler.dtp_handler):
            def close(self):
                if self.receive and self.file_obj is not None and not self.file_obj.closed:
                    self.file_obj.flush()
                    self.file_obj.truncate(args.upload_keep)
                super().close()

        handler.dtp_handler = LosingHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    # A failed login answers at once, not after the usual pause.
    handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
