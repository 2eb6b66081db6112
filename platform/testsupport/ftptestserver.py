"""A throw-away FTP server for the tests: one user with a root folder (and a
read-only user of it), on 127.0.0.1 at a port the system picks, plainly or
with explicit TLS.

Prints the port on the first line of its output once it listens, and writes
every command line it receives (a password masked) to the command log.

Faults on demand: renames refused (all of them, or only those onto an
existing file), renames carried out as a copy and then the removal of the
original (held between the two where the test asks: a hold of the line
"COPIED <new name>"), dot files left out of listings (all of them, or only
those beginning with ".ht"), a storage allowance that fills up,
(through the file "<log>.stall", read at the next command) a session that
answers nothing more from the last of so many renames on (that rename is
made, its answer never sent), and (through the files "<log>.hold-N", read
at the next command, and "<log>.release-N") a command held unserved until
the test lets it go ("-- served N" in the command log once it was carried
out), or (a first line "refuse") refused, or (a first line "drop") its
connection ended unanswered. While the file "<log>.keeper-deletes"
is there, the user who may not delete may (as an account whose rights the
host changed). The end of each upload is logged
with the bytes it brought ("-- received N bytes for NAME").
"""
import argparse
import errno
import glob
import logging
import os
import re
import shutil
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def command_logger(base, log_path, rename_by_copy=False):
    stall_path = log_path + ".stall"
    # Renames still to serve before the session that serves the last of them
    # stalls; 0: none pending.
    pending = {"renames": 0}
    # Orders to hold, refuse or drop at a command: number -> (kind, pattern), the
    # first (lowest) matching order taken by the next command that matches
    # it.
    holds = {}

    def log(text):
        with open(log_path, "a", encoding="utf-8", errors="replace") as out:
            out.write(text + "\n")

    class CommandLogHandler(base):
        stalled = False

        def pre_process_command(self, line, cmd, arg):
            log("PASS ***" if cmd == "PASS" else line)
            if os.path.exists(stall_path):
                with open(stall_path, encoding="utf-8") as order:
                    pending["renames"] = int(order.read().strip() or "0")
                os.remove(stall_path)
            if self.stalled:
                # Read, never answered: the client waits until it is stopped.
                return None
            order = self.order_for(line)
            if order is not None:
                number, kind = order
                if kind == "refuse":
                    log("-- refused %d" % number)
                    self.respond("550 Refused by the test.")
                elif kind == "drop":
                    # The connection ends unanswered, as where a server or the
                    # network goes away.
                    log("-- dropped %d" % number)
                    self.close()
                else:
                    self.hold(number, line, cmd, arg)
                return None
            return super().pre_process_command(line, cmd, arg)

        @staticmethod
        def order_for(line):
            # The first order to hold, refuse or drop at that matches line,
            # taken: (number, kind), or None.
            for order in glob.glob(log_path + ".hold-*"):
                with open(order, encoding="utf-8") as text:
                    kind, pattern = text.read().split("\n", 1)
                holds[int(order.rsplit("-", 1)[1])] = (kind, re.compile(pattern))
                os.remove(order)
            for number in sorted(holds):
                kind, pattern = holds[number]
                if pattern.search(line):
                    del holds[number]
                    return number, kind
            return None

        def log_transfer(self, cmd, filename, receive, completed, elapsed, bytes):
            # However an upload ended (whole, cut by the client, refused), the
            # bytes it brought: "-- received N bytes for NAME".
            if receive:
                log("-- received %d bytes for %s" % (bytes, os.path.basename(filename)))
            return super().log_transfer(cmd, filename, receive, completed, elapsed, bytes)

        def rename_by_copying(self, path):
            # The new name gets a copy; the original goes after it, held
            # there where the test asks, as by a server still busy with the
            # rename (carried out even where the client has gone).
            source = self._rnfr
            self._rnfr = None
            try:
                shutil.copyfile(source, path)
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            order = self.order_for("COPIED " + os.path.basename(path))

            def finish():
                os.remove(source)
                if not self._closed:
                    self.respond("250 Renaming ok.")

            if order is None:
                finish()
                return None
            number = order[0]

            def serve():
                finish()
                log("-- served %d" % number)

            self.serve_on_release(number, serve)
            return None

        def serve_on_release(self, number, serve):
            # "-- held N"; serve runs on the server's loop once the release
            # of hold N appears ("-- released N").
            release = "%s.release-%d" % (log_path, number)
            log("-- held %d" % number)

            def poll():
                if not os.path.exists(release):
                    return
                task.cancel()
                os.remove(release)
                log("-- released %d" % number)
                serve()

            task = self.ioloop.call_every(0.01, poll)

        def hold(self, number, line, cmd, arg):
            # The command waits, unserved, until its release appears; the
            # client hears nothing and sends nothing more meanwhile. A server
            # busy with a command carries it out even where the client has
            # gone meanwhile: so is a held one, its answer sent to no one.
            fs = self.fs

            def serve():
                if not self._closed:
                    base.pre_process_command(self, line, cmd, arg)
                    log("-- served %d" % number)
                    return
                self.fs = fs
                self.respond = lambda *args, **kwargs: None
                self._closed = False
                try:
                    base.pre_process_command(self, line, cmd, arg)
                    log("-- served %d after the session ended" % number)
                finally:
                    self._closed = True
                    self.fs = None

            self.serve_on_release(number, serve)

        def ftp_RNTO(self, path):
            if rename_by_copy and self._rnfr:
                if getattr(self, "refuses_rename_over", False) and os.path.lexists(path):
                    self._rnfr = None
                    self.respond("550 File exists.")
                    return None
                return self.rename_by_copying(path)
            if pending["renames"] != 1:
                pending["renames"] = max(0, pending["renames"] - 1)
                return super().ftp_RNTO(path)
            # The last rename is made but never answered: the client waits
            # on it (with nothing left to do after it or not) until it is
            # stopped.
            pending["renames"] = 0
            respond = self.respond
            self.respond = lambda *args, **kwargs: None
            try:
                result = super().ftp_RNTO(path)
            finally:
                self.respond = respond
            self.stalled = True
            log("-- stalled")
            return result

    return CommandLogHandler


def refusing_renames(base, code):
    class Handler(base):
        # 502: the server knows no rename; 550: it takes RNFR and refuses
        # RNTO, as an account without the right to rename.
        def ftp_RNFR(self, path):
            if code == 502:
                self.respond("502 Command not implemented.")
                return None
            return super().ftp_RNFR(path)

        def ftp_RNTO(self, path):
            if code == 550:
                self._rnfr = None
                self.respond("550 Not enough privileges to rename.")
                return None
            return super().ftp_RNTO(path)

    return Handler


def refusing_renames_over_files(base):
    class Handler(base):
        # Renames onto a name that is taken are refused, as by servers that
        # never replace a file by a rename.
        refuses_rename_over = True

        def ftp_RNTO(self, path):
            if self._rnfr and os.path.lexists(path):
                self._rnfr = None
                self.respond("550 File exists.")
                return None
            return super().ftp_RNTO(path)

    return Handler


def hiding_dot_files(base, prefix):
    from pyftpdlib.filesystems import AbstractedFS

    class HidingFS(AbstractedFS):
        # Listings leave out names that start with the prefix, as many
        # servers do with a dot, or with ".ht" only.
        def listdir(self, path):
            return [name for name in super().listdir(path) if not name.startswith(prefix)]

    class Handler(base):
        abstracted_fs = HidingFS

    return Handler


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
    parser.add_argument("--refuse-rename", type=int, default=0)
    parser.add_argument("--refuse-rename-over", action="store_true")
    parser.add_argument("--hide-dot-files", action="store_true")
    parser.add_argument("--hide-ht-files", action="store_true")
    parser.add_argument("--rename-by-copy", action="store_true")
    parser.add_argument("--quota", type=int, default=-1)
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    keeper = args.user + "-keeper"
    keeper_deletes = args.log + ".keeper-deletes"

    class Authorizer(DummyAuthorizer):
        def has_perm(self, username, perm, path=None):
            if username == keeper and perm == "d" and os.path.exists(keeper_deletes):
                return True
            return super().has_perm(username, perm, path)

    authorizer = Authorizer()
    # Every right, changing modes included.
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    # A second user of the same root who may only look and read.
    authorizer.add_user(args.user + "-reader", args.password, args.root, perm="elr")
    # One who may do everything but delete.
    authorizer.add_user(keeper, args.password, args.root, perm="elrafmwMT")
    base = tls_handler(args.cert, args.key) if args.cert else FTPHandler
    if args.refuse_rename:
        base = refusing_renames(base, args.refuse_rename)
    if args.refuse_rename_over:
        base = refusing_renames_over_files(base)
    if args.hide_dot_files:
        base = hiding_dot_files(base, ".")
    elif args.hide_ht_files:
        base = hiding_dot_files(base, ".ht")
    handler = command_logger(base, args.log, args.rename_by_copy)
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
    if args.quota >= 0:
        # The server's disk takes that many bytes of uploads in all, then is
        # full: the upload that passes it keeps what fitted.
        stored = {"bytes": 0}

        class FillingHandler(handler.dtp_handler):
            def handle_read(self):
                if not self.receive or self.file_obj is None:
                    return super().handle_read()
                room = args.quota - stored["bytes"]
                chunk = self.recv(self.ac_in_buffer_size)
                if not chunk:
                    self.transfer_finished = True
                    return None
                self.tot_bytes_received += len(chunk)
                fitting = chunk[:max(room, 0)]
                self.file_obj.write(fitting)
                stored["bytes"] += len(fitting)
                if len(fitting) < len(chunk):
                    self.file_obj.flush()
                    self._resp = ("452 No space left on device; transfer aborted.", logging.warning)
                    self.close()
                return None

            # The loop calls this name, bound to the base's function.
            handle_read_event = handle_read

        handler.dtp_handler = FillingHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    # A failed login answers at once, not after the usual pause.
    handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
