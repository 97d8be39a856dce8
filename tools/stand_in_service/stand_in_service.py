#!/usr/bin/env python3
"""A local stand-in for the maker's web service, for tests and for playing by hand.

It serves the game list at /api/game/, the list's pictures under /images/, and promo-code
claims at /api/claimV2/, on the loopback only. Replies come from a JSON configuration file that
is read again for every request, so a test can change a reply between two requests:

  {
    "routes": {
      "/api/game/": {"status": 200, "body": "...", "delay_ms": 0},
      "/images/x.png": {"png": {"width": 8, "height": 4, "rgb": [255, 0, 0]}},
      "/api/claimV2/": {"status": 200, "json": {"reply": "Thanks", "bundles": []}}
    }
  }

A route gives "body" (text), "json" (any JSON value, sent as its text) or "png" (a generated
picture of one colour), with an optional "status", "delay_ms", "content_type" and "headers". Paths not
configured fall back to the built-in sample (a list of five games with their pictures and a
claim reply), unless the configuration holds "sample": false, in which case they are 404.

Every request is appended to the request log (one JSON object a line: method, path, form).

Usage: stand_in_service.py [--port N] [--config FILE] [--log FILE]
Port 0 (the default) takes a free port; the first line written is "PORT <n>".
"""

import argparse
import json
import struct
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 64 * 1024


def make_png(width, height, rgb):
    width = max(1, min(int(width), 2048))
    height = max(1, min(int(height), 2048))
    r, g, b = (max(0, min(int(c), 255)) for c in (list(rgb) + [0, 0, 0])[:3])
    row = bytearray([0])
    for x in range(width):
        # A lighter stripe at the left so a picture is recognisably drawn, not just a colour.
        light = x < width // 8
        row += bytes((min(255, r + 60), min(255, g + 60), min(255, b + 60)) if light else (r, g, b))
    raw = bytes(row) * height

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


SAMPLE_GAMES = [
    ("Plumvale", "plumvale", "#6A3D9A", "#FFFFFF", 2, [106, 61, 154]),
    ("Harbor Hops", "harbor-hops", "#1F78B4", "#FFFFFF", 2, [31, 120, 180]),
    ("Lantern Lane", "lantern-lane", "#FF7F00", "#000000", 1, [255, 127, 0]),
    ("Moss Garden", "moss-garden", "#33A02C", "#FFFFFF", 1, [51, 160, 44]),
    ("Tin Rocket", "tin-rocket", "#E31A1C", "#FFFFFF", 1, [227, 26, 28]),
]


def sample_routes(base):
    routes = {}
    games = []
    for index, (name, slug, bg, fg, promo, rgb) in enumerate(SAMPLE_GAMES):
        pictures = {}
        for kind, size in (("storeIcon", (128, 128)), ("socialImage", (512, 256)),
                           ("crossPromo", (600, 200)), ("intersitial", (540, 960))):
            path = "/images/%s-%s.png" % (slug, kind)
            routes[path] = {"png": {"width": size[0], "height": size[1], "rgb": rgb}}
            pictures[kind] = base + path
        games.append(dict(pk=index + 1, order=index, cross_promotion=promo, name=name, slug=slug,
                          colorBG=bg, colorFG=fg, logo="", description="",
                          androidLink="https://example.org/store/android/" + slug,
                          iOSLink="https://example.org/store/ios/" + slug, **pictures))
    routes["/api/game/"] = {"json": {"games": games}}
    routes["/api/claimV2/"] = {"json": {"reply": "Enjoy!", "bundles": [
        {"reward_type": "GEMS", "quantity": 5}, {"reward_type": "COINS", "quantity": 1000}]}}
    return routes


class Service:
    def __init__(self, config_path, log_path):
        self.config_path = config_path
        self.log_path = log_path
        self.lock = threading.Lock()
        self.base = ""

    def config(self):
        if not self.config_path:
            return {}
        try:
            with open(self.config_path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def route(self, path):
        config = self.config()
        routes = dict(sample_routes(self.base)) if config.get("sample", True) else {}
        routes.update(config.get("routes", {}))
        return routes.get(path)

    def log(self, entry):
        if not self.log_path:
            return
        with self.lock, open(self.log_path, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")


class Handler(BaseHTTPRequestHandler):
    service = None
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # quiet: the request log says what came
        pass

    def reply(self, method):
        path = urllib.parse.urlsplit(self.path).path
        form = {}
        if method == "POST":
            length = min(int(self.headers.get("Content-Length") or 0), MAX_BODY)
            body = self.rfile.read(length).decode("utf-8", "replace")
            form = {k: v for k, v in urllib.parse.parse_qsl(body, keep_blank_values=True)}
        self.service.log({"method": method, "path": path, "form": form})
        route = self.service.route(path)
        if route is None:
            route = {"status": 404, "body": "not found"}
        delay = float(route.get("delay_ms", 0)) / 1000.0
        if delay > 0:
            time.sleep(min(delay, 30.0))
        content_type = route.get("content_type")
        if "png" in route:
            p = route["png"]
            data = make_png(p.get("width", 8), p.get("height", 8), p.get("rgb", [128, 128, 128]))
            content_type = content_type or "image/png"
        elif "json" in route:
            data = json.dumps(route["json"]).encode("utf-8")
            content_type = content_type or "application/json"
        else:
            data = str(route.get("body", "")).encode("utf-8")
            content_type = content_type or "text/plain; charset=utf-8"
        try:
            self.send_response(int(route.get("status", 200)))
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            for name, value in route.get("headers", {}).items():
                self.send_header(str(name), str(value))
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (a time-out of its own)

    def do_GET(self):
        self.reply("GET")

    def do_POST(self):
        self.reply("POST")


def main():
    parser = argparse.ArgumentParser(description="Local stand-in for the maker's web service")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--config", default="")
    parser.add_argument("--log", default="")
    args = parser.parse_args()
    service = Service(args.config, args.log)
    Handler.service = service
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    port = server.server_address[1]
    service.base = "http://127.0.0.1:%d" % port
    print("PORT %d" % port, flush=True)
    try:
        server.serve_forever(poll_interval=0.05)
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
