#!/usr/bin/env python3
"""A stand-in for the web services the workers talk to, served on 127.0.0.1.

Everything it answers comes from a fixture folder, so a test or the offline
demo describes pages as files and never changes this program. README.md beside
this file documents the folder layout and the addresses.
"""

import argparse
import html
import json
import os
import re
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

BASE_PLACEHOLDER = "@BASE@"
SERVER_PLACEHOLDER = "@SERVER@"
ARCHIVE_QUERY_SUFFIX = (" AND (mediatype:audio OR mediatype:etree) AND NOT access-restricted-item:true"
                        " AND NOT collection:(librivoxaudio OR audio_bookspoetry OR podcasts OR oldtimeradio"
                        " OR audio_religion)")
ARCHIVE_FORMATS = {".mp3": "VBR MP3", ".ogg": "Ogg Vorbis", ".flac": "Flac", ".wma": "Windows Media Audio",
                   ".wav": "WAVE", ".aiff": "AIFF", ".shn": "Shorten"}
# Answer fixtures that misbehave: .hang never answers, .stall sends its headers
# and a few bytes and then nothing, .trickle sends 2 KiB a second of a body
# that never ends.
MISBEHAVIOURS = ("hang", "stall", "trickle")
REFUSAL_PAGE = (
    "<html><head><title>Sorry...</title></head><body><h1>We're sorry...</h1>"
    "<p>... but your computer or network may be sending automated queries. "
    "To protect our users, we can't process your request right now.</p></body></html>"
)
EMPTY_RESULTS_PAGE = "<html><head><title>Results</title></head><body><p>No results.</p></body></html>"
TOKEN_MARKER = re.compile(r'"t": "(.*?)",', re.S)
MARKER_SUFFIXES = (".nolength", ".broken", ".slow", ".moved")
MEDIA_TYPES = {".mp3": "audio/mpeg", ".wma": "audio/x-ms-wma", ".flv": "video/x-flv",
               ".wav": "audio/wav", ".ogg": "audio/ogg", ".flac": "audio/flac"}


def raw_query_params(query):
    """The query string's values as they were sent (not decoded)."""
    params = {}
    for part in query.split("&"):
        if part:
            name, _, value = part.partition("=")
            params.setdefault(name, value)
    return params


def fixture_key(raw_words):
    """A fixture folder name for the words of an address: the raw text, "/" written as %2F."""
    return raw_words.replace("/", "%2F") or "_"


def to_int(text, default):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


class Fixtures:
    def __init__(self, folder, base):
        self.folder = os.path.abspath(folder)
        self.base = base
        self.server = urllib.parse.urlsplit(base).netloc

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def text(self, *parts):
        """A fixture file's text with the placeholder replaced, or None."""
        try:
            with open(self.path(*parts), "rb") as f:
                data = f.read()
        except OSError:
            return None
        return data.replace(BASE_PLACEHOLDER.encode(), self.base.encode()).replace(
            SERVER_PLACEHOLDER.encode(), self.server.encode())

    def absolute(self, address):
        address = address.strip().replace(BASE_PLACEHOLDER, self.base)
        return self.base + address if address.startswith("/") else address

    # YouTube ------------------------------------------------------------------

    def result_page(self, folder, page, table_extension, render):
        """Page P of a result folder: P.html as it is, else P.<table_extension>
        rendered, else a page without results."""
        page_file = self.text(folder, "%d.html" % page)
        if page_file is not None:
            return page_file
        table = self.text(folder, "%d.%s" % (page, table_extension))
        if table is None:
            return EMPTY_RESULTS_PAGE.encode()
        return render(table.decode("utf-8", "replace")).encode()

    def youtube_results(self, key, page):
        return self.result_page(os.path.join("youtube", "results", key), page, "tsv", render_youtube_results)

    def watch_page(self, video_id):
        if "/" in video_id or video_id in ("", ".", ".."):
            return None
        page_file = self.text("youtube", "watch", video_id + ".html")
        if page_file is not None:
            return page_file
        if os.path.isfile(self.path("youtube", "video", video_id)):
            return render_watch_page(video_id).encode()
        return None

    def video_target(self, video_id, token):
        """The redirect target of a video request, or None when the request is wrong."""
        target = self.text("youtube", "video", video_id)
        watch = self.watch_page(video_id)
        if target is None or watch is None:
            return None
        expected = TOKEN_MARKER.search(watch.decode("utf-8", "replace"))
        if expected is None or expected.group(1) != urllib.parse.unquote(token):
            return None
        return self.absolute(target.decode("utf-8", "replace"))

    # Google -------------------------------------------------------------------

    def refused(self, key):
        return os.path.exists(self.path("google", "refuse")) or os.path.exists(
            self.path("google", "search", key, "refuse"))

    def google_results(self, key, page):
        return self.result_page(os.path.join("google", "search", key), page, "txt",
                                lambda listing: render_google_results(listing, self))

    # Internet Archive -----------------------------------------------------------

    def json_answer(self, folder, name, render):
        """An Answer for NAME in a JSON service's fixture folder: NAME.hang,
        NAME.stall or NAME.trickle misbehave; NAME.status gives a status ("429",
        or "429 RETRY-AFTER"); NAME.json is served as it is; NAME.tsv is
        rendered. None when there is no fixture."""
        for misbehaviour in MISBEHAVIOURS:
            if os.path.exists(self.path(folder, name + "." + misbehaviour)):
                return Answer(200, b"", misbehaviour=misbehaviour)
        status = self.text(folder, name + ".status")
        if status is not None:
            code_text, _, retry_after = status.decode("utf-8", "replace").strip().partition(" ")
            code = to_int(code_text, 503)
            headers = [("Retry-After", retry_after.strip())] if retry_after.strip() else []
            return Answer(code, json.dumps({"error": "status %d" % code}).encode(), headers)
        answer = self.text(folder, name + ".json")
        if answer is not None:
            return Answer(200, answer)
        table = self.text(folder, name + ".tsv")
        if table is not None:
            return Answer(200, json.dumps(render(table.decode("utf-8", "replace"))).encode())
        return None

    def archive_search(self, key, page):
        answer = self.json_answer(os.path.join("archive", "search", key), str(page), render_archive_search)
        return answer or Answer(200, json.dumps(render_archive_search("")).encode())

    def archive_metadata(self, identifier):
        if "/" in identifier or identifier in ("", ".", ".."):
            return Answer(200, b"{}")
        answer = self.json_answer(os.path.join("archive", "metadata"), identifier,
                                  lambda table: render_archive_item(identifier, table, self))
        return answer or Answer(200, b"{}")

    # Openverse -----------------------------------------------------------------

    def openverse_search(self, key, page):
        answer = self.json_answer(os.path.join("openverse", "search", key), str(page),
                                  lambda table: render_openverse_results(table, page, self))
        return answer or Answer(200, json.dumps(render_openverse_results("", page, self)).encode())

    # Listings and media ---------------------------------------------------------

    def static_path(self, url_path):
        """The host path under files/ for an address path, or None when it would leave it."""
        parts = [p for p in urllib.parse.unquote(url_path).split("/") if p]
        if any(p in (".", "..") for p in parts):
            return None
        return os.path.join(self.path("files"), *parts)


def render_youtube_results(table):
    """One result per line: id, play time, title, description (tab-separated)."""
    entries = []
    for line in table.split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        fields = (line.split("\t") + ["", "", ""])[:4]
        video_id, time_text, title, description = fields
        entry = ['<div class="video-entry">']
        if time_text:
            entry.append('<span class="video-time"><span>%s</span></span>' % time_text)
        if title:
            entry.append('<div class="video-long-title"><a href="/watch?v=%s" title="%s" rel="nofollow">%s</a></div>'
                         % (video_id, title, title))
        entry.append('<div id="video-description-%s" class="video-description">%s</div>' % (video_id, description))
        entry.append("</div>")
        entries.append("\n".join(entry))
    return "<html><head><title>Results</title></head><body>\n%s\n</body></html>" % "\n".join(entries)


def render_watch_page(video_id):
    token = "tsid-" + video_id
    return ('<html><head><title>Watch</title></head><body><script>\n'
            'var swfArgs = {"video_id": "%s", "l": 225, "t": "%s", "sk": "x"};\n'
            '</script></body></html>' % (video_id, token))


def render_google_results(listing, fixtures):
    """One result per line: the listing address, optionally a tab and a title."""
    blocks = []
    for line in listing.split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        address, _, title = line.partition("\t")
        address = fixtures.absolute(address)
        title = title.strip() or "Index of " + (urllib.parse.urlsplit(address).path or "/")
        blocks.append('<li class=g><h3 class="r"><a href="%s" class=l>%s</a></h3>'
                      '<div class="s">Parent Directory ... mp3</div><span class=gl>cached</span></li>'
                      % (address, html.escape(title)))
    return "<html><head><title>Search</title></head><body><ol>\n%s\n</ol></body></html>" % "\n".join(blocks)


def render_archive_search(table):
    """One document per line: identifier, title, creator (tab-separated; empty ones left out)."""
    docs = []
    for line in table.split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        identifier, title, creator = (line.split("\t") + ["", ""])[:3]
        doc = {"identifier": identifier}
        if title:
            doc["title"] = title
        if creator:
            doc["creator"] = creator
        docs.append(doc)
    return {"responseHeader": {"status": 0, "QTime": 1},
            "response": {"numFound": len(docs), "start": 0, "docs": docs}}


class Answer:
    """What a JSON route answers: a status, a body, extra headers, or a misbehaviour."""

    def __init__(self, status, body, headers=(), misbehaviour=None):
        self.status = status
        self.body = body
        self.headers = list(headers)
        self.misbehaviour = misbehaviour


def render_archive_item(identifier, table, fixtures):
    """One file per line: name, source (empty: original), title, "private",
    format (empty: from the extension), original (tab-separated). The item's
    files are served from files/items/IDENTIFIER/; a file found there gets its size."""
    folder = "/items/" + identifier
    files = []
    for line in table.split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        name, source, title, private, file_format, original = (line.split("\t") + ["", "", "", "", ""])[:6]
        entry = {"name": name, "source": source or "original",
                 "format": file_format or ARCHIVE_FORMATS.get(os.path.splitext(name)[1].lower(), "Text")}
        if original:
            entry["original"] = original
        parts = [p for p in name.split("/") if p]
        served = os.path.join(fixtures.path("files", "items", identifier), *parts)
        if parts and ".." not in parts and os.path.isfile(served):
            entry["size"] = str(os.path.getsize(served))
        if title:
            entry["title"] = title
        if private.strip() == "private":
            entry["private"] = "true"
        files.append(entry)
    return {"server": fixtures.server, "dir": folder, "files": files, "metadata": {"identifier": identifier}}


def render_openverse_results(table, page, fixtures):
    """One result per line: url ("/path" on this service, or a full address),
    title, creator, filetype, filesize (empty: null), "mature" (tab-separated)."""
    results = []
    for line in table.split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        url, title, creator, filetype, filesize, mature = (line.split("\t") + [""] * 5)[:6]
        url = fixtures.absolute(url)
        results.append({
            "id": "fake-%d" % (len(results) + 1), "title": title, "foreign_landing_url": url, "url": url,
            "creator": creator or None, "license": "by", "license_version": "4.0", "provider": "jamendo",
            "source": "jamendo", "category": "music", "genres": [], "filesize": to_int(filesize, None),
            "filetype": filetype or None, "tags": [], "mature": mature.strip() == "mature", "duration": None})
    # A full page may have a next one.
    page_count = page + 1 if len(results) >= 20 else page
    return {"result_count": len(results), "page_count": page_count, "page_size": 20, "page": page, "results": results}


def render_autoindex(url_path, folder):
    """An Apache-style listing of a folder, with relative links."""
    rows = ['<a href="../">Parent Directory</a>']
    for name in sorted(os.listdir(folder)):
        if name.endswith(MARKER_SUFFIXES):
            continue
        full = os.path.join(folder, name)
        link = urllib.parse.quote(name) + ("/" if os.path.isdir(full) else "")
        size = "-" if os.path.isdir(full) else str(os.path.getsize(full))
        rows.append('<a href="%s">%s</a>  01-Jan-2008 12:00  %s' % (link, html.escape(name), size))
    title = "Index of " + html.escape(urllib.parse.unquote(url_path))
    return ("<html>\n<head><title>%s</title></head>\n<body>\n<h1>%s</h1>\n<pre>\n%s\n</pre>\n</body>\n</html>\n"
            % (title, title, "\n".join(rows)))


class Handler(BaseHTTPRequestHandler):
    server_version = "FakeWeb/1.0"
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("fakeweb: " + (fmt % args) + "\n")

    def do_GET(self):
        self.server.count(self.path, self.headers.get("User-Agent", ""))
        fixtures = self.server.fixtures
        url = urllib.parse.urlsplit(self.path)
        params = raw_query_params(url.query)
        route = {"/results": self.youtube_results, "/watch": self.watch, "/get_video": self.get_video,
                 "/search": self.google_search, "/advancedsearch.php": self.archive_search,
                 "/v1/audio/": self.openverse_search,
                 "/_stats": self.stats, "/_agents": self.agents, "/_reset": self.reset}.get(url.path)
        if route:
            route(fixtures, params)
        elif url.path.startswith("/metadata/"):
            self.archive_item(fixtures, urllib.parse.unquote(url.path[len("/metadata/"):]))
        else:
            self.static(fixtures, url.path)

    # Answers -------------------------------------------------------------------

    def send(self, status, body, content_type="text/html; charset=utf-8", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def not_found(self):
        self.send(404, b"<html><body><h1>404 Not Found</h1></body></html>")

    def youtube_results(self, fixtures, params):
        key = fixture_key(params.get("search_query", ""))
        self.send(200, fixtures.youtube_results(key, to_int(params.get("page"), 1)))

    def watch(self, fixtures, params):
        page = fixtures.watch_page(urllib.parse.unquote(params.get("v", "")))
        if page is None:
            self.not_found()
        else:
            self.send(200, page)

    def get_video(self, fixtures, params):
        target = fixtures.video_target(urllib.parse.unquote(params.get("video_id", "")), params.get("t", ""))
        if target is None:
            self.not_found()
        else:
            self.send(303, b"<html><body>See other</body></html>", headers=[("Location", target)])

    def google_search(self, fixtures, params):
        words = params.get("q", "")
        words = words.split("+-inurl:", 1)[0]
        key = fixture_key(words)
        if fixtures.refused(key):
            self.send(403, REFUSAL_PAGE.encode())
            return
        page = to_int(params.get("start"), 0) // 10 + 1
        self.send(200, fixtures.google_results(key, page))

    def archive_search(self, fixtures, params):
        words = urllib.parse.unquote_plus(params.get("q", ""))
        if words.endswith(ARCHIVE_QUERY_SUFFIX):
            words = words[:-len(ARCHIVE_QUERY_SUFFIX)]
        self.send_answer(fixtures.archive_search(fixture_key(words), to_int(params.get("page"), 1)))

    def archive_item(self, fixtures, identifier):
        self.send_answer(fixtures.archive_metadata(identifier))

    def openverse_search(self, fixtures, params):
        words = urllib.parse.unquote_plus(params.get("q", ""))
        self.send_answer(fixtures.openverse_search(fixture_key(words), to_int(params.get("page"), 1)))

    def send_answer(self, answer):
        if answer.misbehaviour == "hang":
            time.sleep(3600)
            return
        if answer.misbehaviour in ("stall", "trickle"):
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            self.wfile.write(b'{"response": {"docs": [')
            self.wfile.flush()
            for _ in range(3600):
                time.sleep(1)
                if answer.misbehaviour == "trickle":
                    self.wfile.write(b" " * 2048)
                    self.wfile.flush()
            return
        self.send(answer.status, answer.body, "application/json", answer.headers)

    def stats(self, fixtures, params):
        self.send(200, self.server.stats_text().encode(), "text/plain; charset=utf-8")

    def agents(self, fixtures, params):
        self.send(200, self.server.agents_text().encode(), "text/plain; charset=utf-8")

    def reset(self, fixtures, params):
        self.server.reset_counts()
        self.send(200, b"reset\n", "text/plain; charset=utf-8")

    def static(self, fixtures, url_path):
        host = fixtures.static_path(url_path)
        if host is None:
            self.not_found()
        elif os.path.isdir(host):
            index = os.path.join(host, "index.html")
            if os.path.isfile(index):
                self.send(200, fixtures.text(index))
            else:
                self.send(200, render_autoindex(url_path, host).encode())
        elif os.path.isfile(host):
            self.send_file(host)
        else:
            self.not_found()

    def send_file(self, host):
        moved = self.server.fixtures.text(host + ".moved")
        if moved is not None:
            # A host that moved answers with a small page, as web servers do.
            line = moved.decode("utf-8", "replace").strip()
            status, _, address = line.partition(" ")
            status, address = (int(status), address) if status.isdigit() and address else (301, line)
            target = self.server.fixtures.absolute(address)
            self.send(status, b"<html><body><h1>Moved</h1></body></html>", headers=[("Location", target)])
            return
        extension = os.path.splitext(host)[1].lower()
        self.send_response(200)
        self.send_header("Content-Type", MEDIA_TYPES.get(extension, "application/octet-stream"))
        size = os.path.getsize(host)
        if not os.path.exists(host + ".nolength"):
            self.send_header("Content-Length", str(size))
        self.end_headers()
        # .broken: the connection ends after half the body; .slow: seconds of pause per block.
        remaining = size // 2 if os.path.exists(host + ".broken") else size
        pause = 0.0
        if os.path.exists(host + ".slow"):
            with open(host + ".slow") as marker:
                pause = float(marker.read() or 0)
        with open(host, "rb") as f:
            while remaining > 0:
                block = f.read(min(65536, remaining))
                if not block:
                    break
                self.wfile.write(block)
                remaining -= len(block)
                if pause:
                    self.wfile.flush()
                    time.sleep(pause)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, fixtures_folder, verbose):
        super().__init__(("127.0.0.1", port), Handler)
        self.fixtures = Fixtures(fixtures_folder, "http://127.0.0.1:%d" % self.server_address[1])
        self.verbose = verbose
        self.lock = threading.Lock()
        self.counts = {}
        self.agents = set()

    def count(self, path, agent):
        if path.startswith("/_"):
            return
        with self.lock:
            self.counts[path] = self.counts.get(path, 0) + 1
            self.agents.add((path, agent))

    def stats_text(self):
        with self.lock:
            return "".join("%d %s\n" % (n, p) for p, n in sorted(self.counts.items()))

    def agents_text(self):
        with self.lock:
            return "".join("%s\t%s\n" % pair for pair in sorted(self.agents))

    def reset_counts(self):
        with self.lock:
            self.counts.clear()
            self.agents.clear()

    def handle_error(self, request, client_address):
        # A probe reads one block and hangs up; that is normal here.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Fake YouTube, Google and Internet Archive services on 127.0.0.1.")
    parser.add_argument("port", type=int, help="TCP port on 127.0.0.1 (0: any free port)")
    parser.add_argument("fixtures", help="fixture folder (see README.md)")
    parser.add_argument("--verbose", action="store_true", help="log every request on standard error")
    args = parser.parse_args()
    if not os.path.isdir(args.fixtures):
        print("fakeweb: no fixture folder %s" % args.fixtures, file=sys.stderr)
        return 2
    try:
        server = Server(args.port, args.fixtures, args.verbose)
    except OSError as error:
        print("fakeweb: cannot listen on 127.0.0.1:%d: %s" % (args.port, error.strerror), file=sys.stderr)
        return 2
    print("fakeweb: serving %s on %s" % (args.fixtures, server.fixtures.base), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
