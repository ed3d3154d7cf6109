#!/usr/bin/python3
"""Serves the web site as a plain static web server would, for a whole class at once.

Only regular files inside the site are served: a folder answers with its index.html or not at
all, a link that leads out of the site is not followed (nor is one that a folder's index or a
compressed copy is), a special file (a FIFO, a device) is not opened for reading, and a path that
cannot name a file of the site (a NUL, a broken encoding, a byte that is not ASCII, "..") is a
400. Files are sent as they are, or as the brotli or gzip copy that the site was made with
beside them ("gledost.wasm.br", "gledost.wasm.gz") to a browser that accepts it, brotli first;
nothing is compressed here, so thirty pupils loading at once cost no more memory than one.
Every answer is to be checked again with the server before a browser reuses it, so a new
version shows on the next load: its validators are the file's size, its time to the nanosecond
and its inode, and a copy counts as unchanged only when they are equal, whatever the clock says
of old or new.

A fixed number of connections is served at a time, and no one pupil's device may hold more
than a browser needs. A connection must send its whole request within seconds, however it
drips it, and take its answer at a least pace once the answer's first seconds are past, so
that neither a half-sent request nor a reader that takes a byte at a time holds a connection
long; a connection that has been answered keeps its place only a moment for its next request.
Where every connection is taken, the next waits a moment for one and is then told, in a plain
503 answer, that the server is busy, never left with an empty reply. Every refusal, timeout and
cut-off answer is logged on the standard output, and so is a full house, when every connection
is taken.

Usage: serve.py SITE [--host HOST] [--port PORT] [--request-seconds SECONDS]
                [--least-pace BYTES_A_SECOND]
Prints "serving http://HOST:PORT/" once it listens; port 0 picks a free one.
"""

import argparse
import email.utils
import functools
import http.server
import io
import os
import socket
import stat
import sys
import threading
import time
import urllib.parse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".gz": "application/gzip",
    ".br": "application/octet-stream",
}

# What the page does and no more: its own scripts and styles, WebAssembly compiled from its own
# file, its own worker and manifest; nothing inline, nothing from elsewhere.
CONTENT_SECURITY_POLICY = "; ".join([
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self'",
    "img-src 'self' data: blob:",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
])

# Connections served at a time: a class of thirty, each browser with a couple at once; and the
# most that one address may hold, where a browser opens six to a server.
WORKERS = 64
PER_ADDRESS = 12
# Seconds a connection has to send its whole request (on a school's network it takes
# milliseconds), and to send its next one once it has been answered; then for the browser to
# take the answer's headers.
REQUEST_SECONDS = 5
NEXT_REQUEST_SECONDS = 1
ANSWER_SECONDS = 30
# The least pace of an answer once its first seconds (twice the time for a request) are past,
# in bytes a second: the page, 3.4 MB, comes in under four minutes at it. A browser slower than
# that holds a connection that the rest of the class needs. What the system keeps unsent for a
# connection is bounded too, so that the pace is the browser's, not the buffer's.
LEAST_PACE = 16 * 1024
SEND_BUFFER = 256 * 1024
# How long a connection waits for a free one, where all are taken, before it hears "busy" is a
# second longer than a request may take, so that the connections of stalled requests come free
# first.
BUSY = ("Сървърът е зает. Опитайте отново след малко.\n"
        "The server is busy. Try again in a moment.\n").encode()
CHUNK = 64 * 1024
# What a request may put into a log line is shown, not obeyed: no terminal escape gets through.
UNPRINTABLE = {code: f"\\x{code:02x}" for code in [*range(0x20), 0x7f]}


class BadPath(Exception):
    """A request path that cannot name a file of the site."""


class DeadlineReader(io.RawIOBase):
    """A connection read within a deadline for the whole of a request, however it comes."""

    def __init__(self, connection):
        self.connection = connection
        self.start(0)

    def start(self, seconds):
        """A new request, due within SECONDS."""
        self.deadline = time.monotonic() + seconds
        self.received = 0

    def readable(self):
        return True

    def readinto(self, buffer):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError("the request was not sent in time")
        self.connection.settimeout(left)
        count = self.connection.recv_into(buffer)
        self.received += count
        return count


def log(text):
    """A line of the server's log, for the teacher's terminal."""
    print(f"{email.utils.formatdate(localtime=True)} {text}", flush=True)


def open_regular(path):
    """The file at PATH, opened for reading, and its status, where it is a regular file; None
    otherwise. A FIFO is opened without waiting for a writer, and the last part of the path is
    not followed where it is a link."""
    try:
        descriptor = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW)
    except OSError:
        return None
    status = os.fstat(descriptor)
    if not stat.S_ISREG(status.st_mode):
        os.close(descriptor)
        return None
    os.set_blocking(descriptor, True)
    return os.fdopen(descriptor, "rb"), status


def entity_tag(status, encoding):
    """The validator of one answer: the sent file's size, time in nanoseconds and inode."""
    return f'"{status.st_size:x}-{status.st_mtime_ns:x}-{status.st_ino:x}{"-" + encoding if encoding else ""}"'


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    server_version = "gledost-serve"
    sys_version = ""
    timeout = REQUEST_SECONDS
    # A request line with a version this server does not speak ("HTTP/2.0") is answered with a
    # status line and headers, as HTTP/1.0, not with a bare body.
    default_request_version = "HTTP/1.0"

    least_pace = LEAST_PACE

    def setup(self):
        super().setup()
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, SEND_BUFFER)
        self.reader = DeadlineReader(self.connection)
        self.rfile = io.BufferedReader(self.reader)
        self.answered = False

    def handle_one_request(self):
        # The first request has the whole time; a kept connection only a moment for the next.
        self.reader.start(min(self.timeout, NEXT_REQUEST_SECONDS) if self.answered else self.timeout)
        super().handle_one_request()
        self.answered = True

    def parse_request(self):
        understood = super().parse_request()
        self.connection.settimeout(ANSWER_SECONDS)
        return understood

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        super().end_headers()

    def site_path(self):
        """The file the request names inside the site, its real path; raises BadPath."""
        if not self.path.startswith("/"):
            raise BadPath("the path must begin with /")
        raw = urllib.parse.urlsplit(self.path).path
        if not raw.isascii():
            raise BadPath("the path holds a byte that is not ASCII")
        try:
            decoded = urllib.parse.unquote(raw, errors="strict")
        except UnicodeDecodeError:
            raise BadPath("the path is not UTF-8") from None
        if any(ord(character) < 0x20 or character in "\\\x7f" for character in decoded):
            raise BadPath("the path holds a control character or a backslash")
        parts = [part for part in decoded.split("/") if part not in ("", ".")]
        if ".." in parts:
            raise BadPath("the path climbs out of its folder")
        return os.path.join(self.directory, *parts), decoded.endswith("/") or not parts

    def send_head(self):
        try:
            path, names_folder = self.site_path()
        except BadPath as fault:
            self.send_error(400, "Bad Request", str(fault))
            return None
        real = self.inside_site(path)
        if real is None:
            self.send_error(404, "Not Found")
            return None
        if os.path.isdir(real):
            if not names_folder:
                self.send_response(301)
                location = urllib.parse.urlsplit(self.path)
                self.send_header("Location", location.path + "/" +
                                 ("?" + location.query if location.query else ""))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            real = self.inside_site(os.path.join(real, "index.html"))
            if real is None:
                self.send_error(404, "Not Found")
                return None
        return self.send_file(real)

    def inside_site(self, path):
        """The real path of PATH where it lies inside the site, links followed; None otherwise.
        The site's folder is given as its real path."""
        real = os.path.realpath(path)
        return real if os.path.commonpath([self.directory, real]) == self.directory else None

    def send_file(self, real):
        opened = open_regular(real)
        if opened is None:
            self.send_error(404, "Not Found")
            return None
        source, status = opened
        # The answer varies with the browser's Accept-Encoding where the site has a copy to
        # send instead: the site's make script decides which files have one.
        varies = False
        encoding = None
        for coding, ending in (("br", ".br"), ("gzip", ".gz")):
            packed = self.packed_copy(real + ending, status)
            if not packed:
                continue
            varies = True
            if encoding is None and self.accepts(coding):
                source.close()
                source, status = packed
                encoding = coding
            else:
                packed[0].close()
        tag = entity_tag(status, encoding)
        modified = self.date_time_string(int(status.st_mtime))
        if self.not_modified(tag, modified):
            source.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            if varies:
                self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type",
                         TYPES.get(os.path.splitext(real)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if varies:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return source

    def accepts(self, wanted):
        """Whether the browser takes the coding WANTED: named, in any case, with no weight or
        one above 0."""
        for coding in self.headers.get("Accept-Encoding", "").split(","):
            name, *parameters = coding.lower().replace(" ", "").split(";")
            if name == wanted:
                for parameter in parameters:
                    if parameter.startswith("q="):
                        try:
                            return float(parameter[2:]) > 0
                        except ValueError:
                            return False
                return True
        return False

    def packed_copy(self, copy, status):
        """The compressed copy COPY made with the site, opened, and its status, if it is a
        regular file inside the site at least as new as the file of STATUS; None otherwise."""
        packed = self.inside_site(copy)
        opened = open_regular(packed) if packed else None
        if opened and opened[1].st_mtime_ns < status.st_mtime_ns:
            opened[0].close()
            return None
        return opened

    def not_modified(self, tag, modified):
        """Whether the browser's copy is this answer: by its validator where it sends one, by
        the time to the second otherwise; equal, never merely not older."""
        match = self.headers.get("If-None-Match")
        if match is not None:
            return tag in [candidate.strip().removeprefix("W/") for candidate in match.split(",")]
        return self.headers.get("If-Modified-Since") == modified

    def copyfile(self, source, outputfile):
        # Each part is due by when the answer, at its least pace, has sent it.
        started = time.monotonic()
        sent = 0
        while chunk := source.read(CHUNK):
            left = started + 2 * self.timeout + (sent + len(chunk)) / self.least_pace - time.monotonic()
            try:
                if left <= 0:
                    raise TimeoutError
                self.connection.settimeout(left)
                outputfile.write(chunk)
            except TimeoutError:
                self.log_message('"%s" cut off after %d bytes: taken slower than %d bytes a second',
                                 self.requestline, sent, self.least_pace)
                raise
            sent += len(chunk)

    def log_request(self, code="-", size="-"):
        # Every answer that is a refusal; the pupils' ordinary loads would drown them.
        if isinstance(code, int) and code >= 400:
            self.log_message('"%s" %s', self.requestline, code)

    def log_error(self, format, *args):
        # A refusal is logged with its request line, by log_request; a kept connection that
        # sends no next request is closed as browsers expect, with nothing to tell.
        idle = self.answered and self.reader.received == 0
        if not format.startswith("code %d") and not (idle and format.startswith("Request timed out")):
            self.log_message(format, *args)

    def log_message(self, format, *args):
        log(f"{self.client_address[0]} {format % args}".translate(UNPRINTABLE))


class SiteServer(http.server.ThreadingHTTPServer):
    """Serves WORKERS connections at a time, PER_ADDRESS of them from one address; the next
    waits a moment for one to end, and is then told the server is busy."""
    request_queue_size = 1024

    def __init__(self, *args, **kwargs):
        self.free = threading.BoundedSemaphore(WORKERS)
        self.lock = threading.Lock()
        self.held = {}
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        address = client_address[0]
        with self.lock:
            held = self.held.get(address, 0)
            if held < PER_ADDRESS:
                self.held[address] = held + 1
        if held >= PER_ADDRESS:
            log(f"{address} holds {PER_ADDRESS} connections already; told the server is busy")
            self.tell_busy(request)
            return
        if not self.free.acquire(blocking=False):
            log(f"all {WORKERS} connections are taken; {address} waits for one")
            wait = SiteHandler.timeout + 1
            if not self.free.acquire(timeout=wait):
                log(f"no connection came free in {wait:g} s; {address} told the server is busy")
                self.let_go(address)
                self.tell_busy(request)
                return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.free.release()
            self.let_go(address)
            raise

    def let_go(self, address):
        with self.lock:
            self.held[address] -= 1
            if not self.held[address]:
                del self.held[address]

    def tell_busy(self, request):
        """A short 503 answer, sent without waiting on the browser, and the connection closed."""
        answer = (b"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 5\r\nConnection: close\r\n"
                  b"Content-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n"
                  b"Content-Length: " + str(len(BUSY)).encode() + b"\r\n\r\n" + BUSY)
        try:
            request.settimeout(0.5)
            request.sendall(answer)
        except OSError:
            pass
        self.shutdown_request(request)

    def handle_error(self, request, client_address):
        # A pupil's browser that goes away or stalls mid-answer is no fault of the server's.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.free.release()
            self.let_go(client_address[0])


def port_number(text):
    """A port a server can listen on, 0 for any free one."""
    try:
        number = int(text)
    except ValueError:
        number = -1
    if not 0 <= number <= 65535:
        raise argparse.ArgumentTypeError(f"{text!r} is no port: give a number from 1 to 65535")
    return number


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=port_number, default=8000)
    parser.add_argument("--request-seconds", type=float, default=REQUEST_SECONDS,
                        help="how long a connection has to send its request")
    parser.add_argument("--least-pace", type=int, default=LEAST_PACE,
                        help="the least pace of an answer, in bytes a second")
    options = parser.parse_args()
    SiteHandler.timeout = options.request_seconds
    SiteHandler.least_pace = options.least_pace
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"serve.py: {options.site} holds no site (no index.html)")
    handler = functools.partial(SiteHandler, directory=os.path.realpath(options.site))
    try:
        server = SiteServer((options.host, options.port), handler)
    except OSError as fault:
        sys.exit(f"serve.py: cannot serve on {options.host} port {options.port}: "
                 f"{fault.strerror or fault}. "
                 "Stop the program that uses it, or choose another port with --port.")
    host, port = server.server_address[:2]
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
