#!/usr/bin/python3
"""The classroom server (scripts/web.d/serve.py) as a class and a careless network meet it.

It serves a small site made here, in the folder GLEDOST_SERVE_TMP names, of the same kinds of
files as the real one (a 10 MB WebAssembly file among them) with their gzip copies beside them,
and links that lead out of it.
"""

import concurrent.futures
import gzip
import http.client
import os
import random
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SERVER = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "web.d", "serve.py")
WORKERS = 64
PER_ADDRESS = 12
BROTLI_STAND_IN = b"brotli of: "


def make_site(folder):
    """A site like the real one; returns {path: bytes} of what it serves."""
    files = {
        "index.html": "<!doctype html><title>Сайт</title><p>Страница</p>\n".encode() * 20,
        "gledost.js": b"'use strict';\nconsole.log('program');\n" * 2000,
        "LICENSE.txt": b"Free to use.\n" * 50,
        "icons/gledost-16.png": bytes(range(256)) * 4,
    }
    # As the program's code: 10 MB that compress to about half.
    chunks = random.Random(7).randbytes(1 << 20)
    files["gledost.wasm"] = b"".join(chunks[i * 4096:(i + 1) * 4096] + bytes(4096)
                                     for i in range(128)) * 10
    for name, data in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(data)
        if not name.endswith(".png"):
            with open(path + ".gz", "wb") as file:
                file.write(gzip.compress(data, 9, mtime=0))
            shutil.copystat(path, path + ".gz")
            # The server sends a copy as it stands, so a stand-in for the brotli one will do.
            with open(path + ".br", "wb") as file:
                file.write(BROTLI_STAND_IN + data)
            shutil.copystat(path, path + ".br")
    os.symlink("/etc/passwd", os.path.join(folder, "passwd"))
    os.symlink("/etc", os.path.join(folder, "etc"))
    os.symlink("index.html", os.path.join(folder, "home.html"))
    # A folder whose index is a link out, a gzip copy that is one, and a FIFO no one writes.
    os.makedirs(os.path.join(folder, "out"))
    os.symlink("/etc/passwd", os.path.join(folder, "out", "index.html"))
    with open(os.path.join(folder, "README.txt"), "wb") as file:
        file.write(b"Read me.\n")
    outside = os.path.join(os.path.dirname(folder), "outside.gz")
    with open(outside, "wb") as file:
        file.write(gzip.compress(b"root:x:0:0 from outside the site\n"))
    os.symlink(outside, os.path.join(folder, "README.txt.gz"))
    os.mkfifo(os.path.join(folder, "pipe.js"))
    return files


class Server:
    def __init__(self, site):
        # A second to send a request, not the five a class gets: the stalled ones below are
        # closed sooner, with the same rules.
        # And a least pace of 256 KB a second, which a pupil's load on this computer keeps
        # easily, so that a slow reader is cut off within seconds.
        self.process = subprocess.Popen([sys.executable, "-B", SERVER, site, "--port", "0",
                                         "--request-seconds", "1", "--least-pace", str(256 * 1024)],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("serving http://"):
            raise RuntimeError(f"the server did not start: {line!r} {self.process.stderr.read()}")
        host, port = line.strip().removeprefix("serving http://").rstrip("/").split(":")
        self.host, self.port = host, int(port)
        # The log, read as it comes, so that the server never waits on a full pipe.
        self.logged = []
        self.reader = threading.Thread(target=lambda: self.logged.extend(self.process.stdout))
        self.reader.start()

    def log_since(self, count, *awaited):
        """The log's lines from line COUNT on, once each of the AWAITED texts stands in one of
        them or 10 s have passed."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not all(
                any(text in line for line in self.logged[count:]) for text in awaited):
            time.sleep(0.05)
        return self.logged[count:]

    def status(self, field):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise KeyError(field)

    def threads(self):
        return len(os.listdir(f"/proc/{self.process.pid}/task"))

    def get(self, path, headers=None, method="GET", source="127.0.0.1"):
        """The status, headers and body of the answer to PATH, asked from the address SOURCE
        (any of 127.0.0.0/8, which stand for the pupils' devices)."""
        connection = http.client.HTTPConnection(self.host, self.port, timeout=30,
                                                source_address=(source, 0))
        try:
            connection.putrequest(method, path, skip_accept_encoding=True)
            for name, value in (headers or {}).items():
                connection.putheader(name, value)
            connection.endheaders()
            answer = connection.getresponse()
            return answer.status, {k.lower(): v for k, v in answer.getheaders()}, answer.read()
        finally:
            connection.close()

    def load_within(self, seconds, source, paths):
        """A pupil's load of PATHS from SOURCE, each asked again after a "busy" answer, as a
        pupil reloads; the last status of each and the seconds the whole load took."""
        started = time.monotonic()
        statuses = []
        for path in paths:
            while True:
                status, _, _ = self.get(path, source=source)
                if status != 503 or time.monotonic() - started > seconds:
                    break
                time.sleep(0.5)
            statuses.append(status)
        return statuses, time.monotonic() - started

    def connect(self, source, receive_buffer=None):
        connection = socket.socket()
        if receive_buffer:
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        connection.bind((source, 0))
        connection.settimeout(10)
        connection.connect((self.host, self.port))
        return connection

    def raw(self, request):
        """The start of the answer to REQUEST, bytes sent as they are."""
        with socket.create_connection((self.host, self.port), timeout=10) as connection:
            connection.sendall(request)
            return connection.recv(4096)

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.reader.join()
        self.process.stdout.close()
        self.errors = self.process.stderr.read()
        self.process.stderr.close()


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="serve-", dir=os.environ.get("GLEDOST_SERVE_TMP"))
        cls.site = os.path.join(cls.folder, "site")
        cls.files = make_site(cls.site)
        cls.server = Server(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.folder)
        # Nothing a pupil's request did may have left a traceback behind.
        if cls.server.errors:
            raise AssertionError(f"the server wrote: {cls.server.errors}")

    def test_serves_only_regular_files_of_the_site(self):
        index = self.files["index.html"]
        for path, status, body in [
            ("/", 200, index),
            ("/index.html", 200, index),
            ("/index.html?v=2", 200, index),
            ("/home.html", 200, index),                     # a link that stays inside
            ("/icons/gledost-16.png", 200, self.files["icons/gledost-16.png"]),
            ("/%69ndex.html", 200, index),
            ("/passwd", 404, None),                         # a link that leads out
            ("/etc/passwd", 404, None),                     # a linked folder outside
            ("/out/", 404, None),                           # a folder's index linked outside
            ("/pipe.js", 404, None),                        # a FIFO, not waited on
            ("/icons/", 404, None),                         # no listing of a folder
            ("/missing.js", 404, None),
            ("/%00", 400, None),
            ("/index.html%00.png", 400, None),
            ("/%ff", 400, None),
            ("/..%2f..%2fetc%2fpasswd", 400, None),
            ("/icons/../../etc/passwd", 400, None),
            ("/icons%5c..%5cindex.html", 400, None),
            ("http://elsewhere/index.html", 400, None),
        ]:
            with self.subTest(path=path):
                answer, headers, data = self.server.get(path)
                self.assertEqual(answer, status)
                if body is not None:
                    self.assertEqual(data, body)
                else:
                    self.assertNotIn(b"root:", data)
                    self.assertTrue(headers["content-type"].startswith("text/html"))
        answer, headers, _ = self.server.get("/icons")
        self.assertEqual((answer, headers["location"]), (301, "/icons/"))

    def test_sends_the_headers_of_a_static_site(self):
        plain = self.server.get("/gledost.js")
        brotli = self.server.get("/gledost.js", {"Accept-Encoding": "gzip, deflate, br"})
        packed = self.server.get("/gledost.js", {"Accept-Encoding": "br;q=0, gzip"})
        refused = self.server.get("/gledost.js", {"Accept-Encoding": "gzip;q=0"})
        again = self.server.get("/gledost.js", {"Accept-Encoding": "gzip",
                                                "If-Modified-Since": packed[1]["last-modified"]})
        image = self.server.get("/icons/gledost-16.png", {"Accept-Encoding": "gzip"})
        error = self.server.get("/%00")
        for what, (status, headers, _), encoding, varies in [
            ("plain", plain, None, True),
            ("brotli", brotli, "br", True),
            ("gzip", packed, "gzip", True),
            ("gzip refused", refused, None, True),
            ("not modified", again, None, True),
            ("image", image, None, False),
            ("bad path", error, None, False),
        ]:
            with self.subTest(what=what):
                self.assertEqual(headers["x-content-type-options"], "nosniff")
                policy = headers["content-security-policy"]
                self.assertIn("default-src 'self'", policy)
                self.assertNotIn("unsafe-eval'", policy.replace("'wasm-unsafe-eval'", ""))
                self.assertNotIn("unsafe-inline", policy)
                self.assertEqual(headers.get("content-encoding"), encoding)
                self.assertEqual("vary" in headers, varies)
                if varies:
                    self.assertEqual(headers["vary"], "Accept-Encoding")
        self.assertEqual(again[0], 304)
        self.assertEqual(packed[2], gzip.compress(self.files["gledost.js"], 9, mtime=0))
        self.assertEqual(brotli[2], BROTLI_STAND_IN + self.files["gledost.js"])
        self.assertNotEqual(brotli[1]["etag"], packed[1]["etag"])
        self.assertEqual(plain[1]["content-type"], "text/javascript; charset=utf-8")
        self.assertEqual(self.server.get("/gledost.wasm", method="HEAD")[1]["content-type"],
                         "application/wasm")

    def test_refuses_what_is_no_request_of_ours_and_logs_each_refusal(self):
        before = len(self.server.logged)
        for request, status in [(b"GET /index.html HTTP/2.0\r\nHost: x\r\n\r\n", b"HTTP/1.0 505 "),
                                (b"GET /\xffindex.html HTTP/1.1\r\nHost: x\r\n\r\n", b"HTTP/1.0 400 "),
                                (b"GET /\x1b[2J.js HTTP/1.1\r\nHost: x\r\n\r\n", b"HTTP/1.0 400 ")]:
            with self.subTest(request=request):
                answer = self.server.raw(request)
                self.assertTrue(answer.startswith(status), answer[:40])
        self.assertEqual(self.server.get("/README.txt", {"Accept-Encoding": "GZIP;Q=0"})[1]
                         .get("content-encoding"), None)
        # A gzip copy that is a link out of the site is never sent: the file itself is.
        status, headers, body = self.server.get("/README.txt", {"Accept-Encoding": "gzip"})
        self.assertEqual((status, headers.get("content-encoding"), body), (200, None, b"Read me.\n"))
        logged = self.server.log_since(before, '"GET /index.html HTTP/2.0" 505',
                                       '"GET /\\x1b[2J.js HTTP/1.1" 400')
        self.assertTrue(any('"GET /index.html HTTP/2.0" 505' in line for line in logged), logged)
        self.assertTrue(any('"GET /\\x1b[2J.js HTTP/1.1" 400' in line for line in logged), logged)
        self.assertFalse(any("\x1b" in line for line in logged))

    def test_a_new_version_reaches_the_pupils_however_it_is_dated(self):
        path = os.path.join(self.site, "version.js")

        def publish(text, mtime_ns):
            with open(path, "wb") as file:
                file.write(text)
            os.utime(path, ns=(mtime_ns, mtime_ns))

        def revalidate(headers):
            return self.server.get("/version.js", {"If-None-Match": headers["etag"],
                                                   "If-Modified-Since": headers["last-modified"]})

        now = time.time_ns()
        publish(b"version 1\n", now)
        status, first, _ = self.server.get("/version.js")
        self.assertEqual(revalidate(first)[0], 304)
        # Dated older, as an unpacked or rolled-back copy is; then within the same second, of
        # the same size.
        for text, mtime_ns in [(b"version 2\n", now - 86400 * 10**9), (b"version 3\n", now + 1)]:
            with self.subTest(text=text):
                publish(text, mtime_ns)
                status, headers, body = revalidate(first)
                self.assertEqual((status, body), (200, text))
                first = headers
        self.assertEqual(revalidate(first)[0], 304)

    def test_a_port_that_cannot_be_had_is_said_in_a_sentence(self):
        for port, said in [(str(self.server.port), "cannot serve on 127.0.0.1 port"),
                           ("99999", "is no port")]:
            with self.subTest(port=port):
                run = subprocess.run([sys.executable, "-B", SERVER, self.site, "--port", port],
                                     capture_output=True, text=True, timeout=30)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(said, run.stderr)
                self.assertNotIn("Traceback", run.stderr)

    def test_a_copy_older_than_its_file_is_not_served(self):
        path = os.path.join(self.site, "LICENSE.txt")
        with open(path, "ab") as file:
            file.write(b"Changed on the server.\n")
        later = os.stat(path + ".gz").st_mtime + 10
        os.utime(path, (later, later))
        status, headers, body = self.server.get("/LICENSE.txt", {"Accept-Encoding": "gzip"})
        self.assertEqual((status, headers.get("content-encoding")), (200, None))
        self.assertTrue(body.endswith(b"Changed on the server.\n"))

    def test_a_class_loading_at_once_gets_every_file_whole_in_little_memory(self):
        names = ["/", "/gledost.js", "/gledost.wasm", "/LICENSE.txt", "/icons/gledost-16.png"]
        wanted = {"/": self.files["index.html"]}
        wanted.update({"/" + name: data for name, data in self.files.items()})
        most_threads = 0

        def pupil(number):
            got = []
            headers = {"Accept-Encoding": "gzip, deflate"} if number % 3 else {}
            for name in names:
                status, answer, body = self.server.get(name, headers, source=f"127.0.1.{number + 1}")
                if answer.get("content-encoding") == "gzip":
                    body = gzip.decompress(body)
                got.append((name, status, body == wanted[name]))
            return got

        with concurrent.futures.ThreadPoolExecutor(60) as pool:
            loads = [pool.submit(pupil, number) for number in range(60)]
            while not all(load.done() for load in loads):
                most_threads = max(most_threads, self.server.threads())
                time.sleep(0.01)
            for load in loads:
                for name, status, whole in load.result():
                    self.assertEqual((name, status, whole), (name, 200, True))
        self.assertLessEqual(most_threads, WORKERS + 1)
        peak = self.server.status("VmHWM")
        self.assertLess(peak, 100 * 1024, f"the server took {peak} kB")
        self.assertLess(self.server.threads(), 4)

    def test_half_sent_requests_hold_no_more_than_the_workers_and_are_closed(self):
        stalled = []
        for number in range(150):
            connection = self.server.connect(f"127.0.2.{number + 1}")
            connection.sendall(b"GET /index.html HTTP/1.1\r\nHost: x\r\n")
            stalled.append(connection)
        # Looked at before the first of them is closed, at a second: a thread that has let its
        # connection go may still be ending as the next starts.
        time.sleep(0.5)
        self.assertLessEqual(self.server.threads(), WORKERS + 1)
        started = time.monotonic()
        # Each is closed once it has sent nothing for a while, and the waiting ones then
        # get their turn and are closed too.
        for connection in stalled:
            connection.settimeout(60)
            self.assertIn(connection.recv(4096)[:12], (b"", b"HTTP/1.0 408", b"HTTP/1.1 503"))
            connection.close()
        self.assertLess(time.monotonic() - started, 60)
        logged = self.server.log_since(0, "connections are taken", "timed out")
        self.assertTrue(any("connections are taken" in line for line in logged))
        self.assertTrue(any("timed out" in line for line in logged))
        status, _, body = self.server.get("/index.html")
        self.assertEqual((status, body), (200, self.files["index.html"]))

    def expect_pupil_served_during(self, attacker, source, paths, logged):
        """64 devices run ATTACKER(number, stop) over and over; meanwhile a pupil at SOURCE
        loads PATHS within 10 s, and the log tells of the attack with LOGGED."""
        count = len(self.server.logged)
        stop = threading.Event()

        def run(number):
            while not stop.is_set():
                try:
                    attacker(number, stop)
                except OSError:
                    time.sleep(0.05)
        threads = [threading.Thread(target=run, args=(number,)) for number in range(64)]
        for thread in threads:
            thread.start()
        try:
            time.sleep(1.5)
            statuses, seconds = self.server.load_within(10, source, paths)
        finally:
            stop.set()
            for thread in threads:
                thread.join()
        self.assertEqual(statuses, [200] * len(paths))
        self.assertLess(seconds, 10)
        self.assertTrue(any(logged in line for line in self.server.log_since(count, logged)))

    def test_a_pupil_gets_the_page_while_64_devices_drip_their_requests(self):
        def drip(number, stop):
            with self.server.connect(f"127.0.3.{number + 1}") as connection:
                for byte in b"GET /index.html HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"y" * 100:
                    if stop.is_set():
                        return
                    connection.sendall(bytes([byte]))
                    time.sleep(0.3)
        self.expect_pupil_served_during(drip, "127.0.4.1", ["/", "/gledost.js"], "timed out")

    def test_a_pupil_gets_the_page_while_64_devices_take_the_program_a_little_at_a_time(self):
        def crawl(number, stop):
            with self.server.connect(f"127.0.5.{number + 1}", receive_buffer=4096) as connection:
                connection.sendall(b"GET /gledost.wasm HTTP/1.1\r\nHost: x\r\n\r\n")
                while not stop.is_set() and connection.recv(1024):
                    time.sleep(0.5)
        self.expect_pupil_served_during(crawl, "127.0.6.1", ["/", "/gledost.wasm"], "cut off")

    def test_200_pupils_loading_at_once_get_no_empty_answer(self):
        def pupil(number):
            source = f"127.0.8.{number % 250 + 1}" if number < 250 else "127.0.9.1"
            return [self.server.get(path, source=source)[0] for path in ("/", "/gledost.js")]
        with concurrent.futures.ThreadPoolExecutor(200) as pool:
            answers = list(pool.map(pupil, range(200)))
        # Each is the file, or at worst a plain "busy"; none is an empty reply.
        for statuses in answers:
            for status in statuses:
                self.assertIn(status, (200, 503))
        served = sum(status == 200 for statuses in answers for status in statuses)
        self.assertGreater(served, 300)

    def test_one_device_holds_no_more_connections_than_a_browser_needs(self):
        count = len(self.server.logged)
        held = [self.server.connect("127.0.7.1") for _ in range(PER_ADDRESS)]
        for connection in held:
            connection.sendall(b"GET /index.html HTTP/1.1\r\n")
        with self.server.connect("127.0.7.1") as extra:
            self.assertEqual(extra.recv(4096)[:12], b"HTTP/1.1 503")
        status, _, _ = self.server.get("/", source="127.0.7.2")
        self.assertEqual(status, 200)
        for connection in held:
            connection.close()
        logged = self.server.log_since(count, "holds 12 connections")
        self.assertTrue(any("127.0.7.1 holds 12 connections" in line for line in logged))


if __name__ == "__main__":
    unittest.main()
