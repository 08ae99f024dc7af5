#!/usr/bin/env python3
"""A small HTTP server for the fetch tests: serves canned answers on 127.0.0.1.

Each route of the JSON routes file (keyed by the path, without the query) says
what to answer:
  status, reason        status line (default 200 and its usual reason)
  headers               [[name, value], ...] sent as given
  body                  body text, or body_size: N bytes of the pattern i % 251
  framing               "length" (Content-Length, default), "none" (end = close)
                        or "chunked" (chunks of `chunk` bytes, default 1000)
  header_block_size     pad with X-Pad lines until the block has exactly N bytes
  long_header           add one X-Long line of N bytes
  header_lines          add N short X-Line lines
  head_trickle          [N, S]: send the header block N bytes at a time, S seconds apart
  body_trickle          [N, S]: send the body N bytes at a time, S seconds apart
  line_end              "\n" to end header lines with a bare line feed
  stall_before_headers  seconds to wait before answering at all
  stall_after, stall_seconds   send N body bytes, then wait and close
  close_after           send N body bytes, then close (body cut short)
  no_reply              close without answering
  raw                   send this text instead of an HTTP answer, then close
Each request head is appended, as received, to the log file before the answer.
"""

import argparse
import json
import socketserver
import ssl
import threading
import time
from http import HTTPStatus

PATTERN_PERIOD = 251
_pattern_cache = {}
_log_lock = threading.Lock()


def pattern(size):
    if size not in _pattern_cache:
        period = bytes(i % PATTERN_PERIOD for i in range(PATTERN_PERIOD))
        _pattern_cache[size] = (period * (size // PATTERN_PERIOD + 1))[:size]
    return _pattern_cache[size]


def body_of(route):
    if "body_size" in route:
        return pattern(route["body_size"])
    return route.get("body", "").encode("latin-1")


def header_block(route, body):
    status = route.get("status", 200)
    reason = route.get("reason") or HTTPStatus(status).phrase
    end = route.get("line_end", "\r\n")
    lines = [f"HTTP/1.1 {status} {reason}"]
    lines += [f"{name}: {value}" for name, value in route.get("headers", [])]
    framing = route.get("framing", "length")
    if framing == "length":
        lines.append(f"Content-Length: {len(body)}")
    elif framing == "chunked":
        lines.append("Transfer-Encoding: chunked")
    lines.append("Connection: close")
    if "long_header" in route:
        lines.append("X-Long: " + "l" * (route["long_header"] - len("X-Long: ")))
    lines += ["X-Line: %d" % n for n in range(route.get("header_lines", 0))]
    wanted = route.get("header_block_size")
    if wanted:
        lines += padding(wanted - sum(len(line) + len(end) for line in lines) - len(end), len(end))
    return "".join(line + end for line in lines).encode("latin-1") + end.encode("latin-1")


SHORTEST_PAD = 12  # room for "X-Pad: " and some padding


def padding(size, end_size):
    """X-Pad lines of at most 1000 bytes that fill size bytes with their line ends."""
    lines = []
    while size > 0:
        take = min(size, 1000)
        if 0 < size - take < SHORTEST_PAD:  # leave the last line room for its name
            take -= SHORTEST_PAD
        lines.append("X-Pad: " + "p" * (take - len("X-Pad: ") - end_size))
        size -= take
    return lines


class Handler(socketserver.StreamRequestHandler):
    def setup(self):
        if self.server.tls:
            self.request = self.server.tls.wrap_socket(self.request, server_side=True)
        super().setup()

    def handle(self):
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            line = self.rfile.readline(65536)
            if not line:
                return
            head += line
        with _log_lock, open(self.server.log, "ab") as log:
            log.write(head)
        target = head.split(b" ")[1].decode("latin-1")
        route = self.server.routes.get(target.split("?")[0])
        if route is None:
            route = {"status": 404, "body": "no such route"}
        self.answer(route)

    def answer(self, route):
        if route.get("no_reply"):
            return
        if "raw" in route:
            self.wfile.write(route["raw"].encode("latin-1"))
            return
        time.sleep(route.get("stall_before_headers", 0))
        body = body_of(route)
        self.send_trickled(header_block(route, body), route.get("head_trickle"))
        if "stall_after" in route:
            self.send_body(route, body[: route["stall_after"]])
            time.sleep(route.get("stall_seconds", 5))
        elif "close_after" in route:
            self.send_body(route, body[: route["close_after"]])
        else:
            self.send_body(route, body)
            if route.get("framing") == "chunked":
                self.wfile.write(b"0\r\n\r\n")

    def send_trickled(self, data, trickle):
        if not trickle:
            self.wfile.write(data)
            return
        size, pause = trickle
        for start in range(0, len(data), size):
            self.wfile.write(data[start : start + size])
            time.sleep(pause)

    def send_body(self, route, body):
        if route.get("framing") != "chunked":
            self.send_trickled(body, route.get("body_trickle"))
            return
        size = route.get("chunk", 1000)
        for start in range(0, len(body), size):
            piece = body[start : start + size]
            self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 32

    def handle_error(self, request, client_address):
        pass  # a client that gives up early is part of the tests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    with open(args.routes) as f:
        routes = json.load(f)
    server = Server(("127.0.0.1", args.port), Handler)
    server.routes = routes
    server.log = args.log
    server.tls = None
    if args.cert:
        server.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        server.tls.load_cert_chain(args.cert, args.key)
    server.serve_forever()


if __name__ == "__main__":
    main()
