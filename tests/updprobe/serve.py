#!/usr/bin/env python3
"""A loopback HTTP(S) server for the update checker's tests, bound to 127.0.0.1 only.

Paths:
  /zip/NAME        ROOT/NAME with an ETag and a Last-Modified; a matching If-None-Match or an
                   If-Modified-Since not older than the file gets 304
  /status/CODE     an empty answer with that status
  /hang            accepts the request and never answers
  /stall/NAME      the headers and half of ROOT/NAME, then nothing more
  /slow/NAME       ROOT/NAME, 4 KiB every 50 ms
  /trickle/NAME    the headers of ROOT/NAME, then one byte of it every 0.5 s
  /short/NAME      the headers of ROOT/NAME, half of it, and the connection closed
  /fail-trickle/CODE  an answer with that status whose body comes one byte every 0.5 s
  /to?URL          302 to URL (the query as it stands)
  /hops/N/NAME     N redirects, one after the other, ending at /zip/NAME
  /loop/N          302 to /loop/N+1, without end
  /gzipbomb/MIB    a 200 whose body, sent with Content-Encoding: gzip, unpacks to MIB MiB of zeros

Every request is logged to LOG as one line: "PATH inm=IF-NONE-MATCH ims=IF-MODIFIED-SINCE".
The port goes to PORT_FILE once the server listens; the server ends after LIFETIME seconds.
"""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import ssl
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=300)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *_):
            pass

        def do_GET(self):
            with open(args.log, "a") as log:
                log.write("%s inm=%s ims=%s\n" % (self.path, self.headers.get("If-None-Match", ""),
                                                  self.headers.get("If-Modified-Since", "")))
            kind, _, rest = self.path.lstrip("/").partition("/")
            if kind == "status":
                self.send_response(int(rest))
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif kind == "hang":
                time.sleep(args.lifetime)
            elif kind == "fail-trickle":
                self.send_response(int(rest))
                self.send_header("Content-Length", "100000")
                self.end_headers()
                self.trickle(b"x" * 100000)
            elif self.path.startswith("/to?"):
                self.redirect(self.path[len("/to?"):])
            elif kind == "hops":
                count, _, name = rest.partition("/")
                count = int(count)
                self.redirect("/hops/%d/%s" % (count - 1, name) if count > 1 else "/zip/" + name)
            elif kind == "loop":
                self.redirect("/loop/%d" % (int(rest) + 1))
            elif kind == "gzipbomb":
                body = gzip.compress(bytes(int(rest) << 20), compresslevel=9)
                self.send_response(200)
                self.send_header("Content-Type", "application/zip")
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            elif kind in ("zip", "stall", "slow", "trickle", "short"):
                self.send_file(kind, os.path.join(args.root, os.path.basename(rest)))
            else:
                self.send_error(404)

        def send_file(self, kind, path):
            if not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                body = f.read()
            etag = '"%s"' % hashlib.sha1(body).hexdigest()
            modified = os.path.getmtime(path)
            since = self.headers.get("If-Modified-Since")
            if self.headers.get("If-None-Match") == etag or (
                    since and not self.headers.get("If-None-Match") and
                    email.utils.parsedate_to_datetime(since).timestamp() >= int(modified)):
                self.send_response(304)
                self.send_header("ETag", etag)
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
            self.end_headers()
            if kind == "zip":
                self.wfile.write(body)
            elif kind == "stall":
                self.wfile.write(body[:len(body) // 2])
                self.wfile.flush()
                time.sleep(args.lifetime)
            elif kind == "trickle":
                self.trickle(body)
            elif kind == "short":
                self.wfile.write(body[:len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
            else:
                for start in range(0, len(body), 4096):
                    self.wfile.write(body[start:start + 4096])
                    self.wfile.flush()
                    time.sleep(0.05)

        def trickle(self, body):
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.5)

        def redirect(self, location):
            self.send_response(302)
            self.send_header("Location", location)
            self.send_header("Content-Length", "0")
            self.end_headers()

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a client that hangs up early (a cancel, a time-out) is what the tests do

    server = Server(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    with open(args.port_file + ".new", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(args.port_file + ".new", args.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
