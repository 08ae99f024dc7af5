#!/usr/bin/env python3
"""Writes a small demo fixture for fakeweb.py with real media made by sox and lame.

    make_demo_fixture.py FOLDER

The words "blue moon" (all words) find a listing with MP3 files and a
sub-folder on the Google side, three videos on the YouTube side, an item
of the Internet Archive with an original MP3 file, and two Openverse results,
one of them behind a download address that redirects to the file.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

SONGS = [("Blue Moon.mp3", 440), ("blue_moon-live.MP3", 523), ("Moon River Blue.mp3", 587)]
SUB_SONGS = [("Blue Moon (demo).mp3", 659)]
VIDEOS = [("bluemoon001", "2:41", "Blue Moon - live", 392),
          ("bluemoon002", "3:05", "Blue Moon (cover)", 349),
          ("bluemoon003", "", "Moon blue jam", 330)]
ARCHIVE_ITEM = ("bluemoon-1934-demo", "Blue Moon (1934 recording)", "The Demo Orchestra")
# name, source, title, private, format, original, tone (Hz)
ARCHIVE_FILES = [("Blue Moon 1934.mp3", "original", "Blue Moon", "", "VBR MP3", "", 392),
                 ("Blue Moon 1934_64kb.mp3", "derivative", "Blue Moon", "", "64Kbps MP3", "Blue Moon 1934.mp3", 392),
                 ("Blue Moon 1934 (outtake).mp3", "original", "Blue Moon (outtake)", "private", "VBR MP3", "", 440)]
# Openverse results for the words: where the result points, where the file
# lies (a download address that redirects, as many hosts' do, or the file
# itself), title, creator, whether the answer gives the size, tone (Hz).
OPENVERSE_RESULTS = [("/open/dl/blue-moon-jam.mp3", "/open/files/Blue Moon Jam.mp3", "Blue Moon Jam",
                      "Demo Netlabel", True, 494),
                     ("/open/files/Moonlight_Blues.mp3", "/open/files/Moonlight_Blues.mp3", "Moonlight Blues",
                      "", False, 554)]
BITRATE_KBPS = 64


def make_mp3(path, frequency, seconds=3):
    """A short sine tone, encoded as constant-bitrate MP3."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "tone.wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav,
                        "synth", str(seconds), "sine", str(frequency), "vol", "0.3"], check=True)
        subprocess.run(["lame", "--quiet", "-b", str(BITRATE_KBPS), "--cbr", wav, path], check=True)


def write_flv(mp3_path, flv_path):
    """Wraps an MP3 stream into an audio-only FLV container."""
    with open(mp3_path, "rb") as f:
        audio = f.read()
    bytes_per_ms = BITRATE_KBPS / 8
    sound_format = 0x2F  # MP3, 44 kHz, 16-bit, stereo
    out = bytearray(b"FLV\x01\x04" + struct.pack(">I", 9) + struct.pack(">I", 0))
    chunk = 1024
    for offset in range(0, len(audio), chunk):
        data = bytes([sound_format]) + audio[offset:offset + chunk]
        stamp = int(offset / bytes_per_ms)
        tag = bytes([8]) + struct.pack(">I", len(data))[1:] + struct.pack(">I", stamp & 0xFFFFFF)[1:]
        tag += bytes([(stamp >> 24) & 0xFF]) + b"\x00\x00\x00" + data
        out += tag + struct.pack(">I", len(tag))
    with open(flv_path, "wb") as f:
        f.write(out)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        print("usage: make_demo_fixture.py FOLDER", file=sys.stderr)
        return 2
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            print("make_demo_fixture.py: %s is missing (Debian package %s)" % (tool, tool), file=sys.stderr)
            return 2
    root = sys.argv[1]
    music = os.path.join(root, "files", "music", "blue")
    os.makedirs(os.path.join(music, "more"), exist_ok=True)
    for name, frequency in SONGS:
        make_mp3(os.path.join(music, name), frequency)
    for name, frequency in SUB_SONGS:
        make_mp3(os.path.join(music, "more", name), frequency)
    write_text(os.path.join(root, "google", "search", "blue+moon", "1.txt"),
               "@BASE@/music/blue/\tIndex of /music/blue\n")

    videos = os.path.join(root, "files", "videos")
    os.makedirs(videos, exist_ok=True)
    rows = []
    for video_id, play_time, title, frequency in VIDEOS:
        with tempfile.TemporaryDirectory() as work:
            mp3 = os.path.join(work, "audio.mp3")
            make_mp3(mp3, frequency)
            write_flv(mp3, os.path.join(videos, video_id + ".flv"))
        write_text(os.path.join(root, "youtube", "video", video_id), "/videos/%s.flv\n" % video_id)
        rows.append("%s\t%s\t%s\tA demo video of %s" % (video_id, play_time, title, title))
    write_text(os.path.join(root, "youtube", "results", "blue+moon", "1.tsv"), "\n".join(rows) + "\n")

    identifier, title, creator = ARCHIVE_ITEM
    item = os.path.join(root, "files", "items", identifier)
    os.makedirs(item, exist_ok=True)
    lines = []
    for name, source, file_title, private, file_format, original, frequency in ARCHIVE_FILES:
        make_mp3(os.path.join(item, name), frequency)
        lines.append("\t".join((name, source, file_title, private, file_format, original)))
    write_text(os.path.join(root, "archive", "search", "(blue AND moon)", "1.tsv"),
               "%s\t%s\t%s\n" % (identifier, title, creator))
    write_text(os.path.join(root, "archive", "metadata", identifier + ".tsv"), "\n".join(lines) + "\n")

    rows = []
    for address, served, result_title, result_creator, sized, frequency in OPENVERSE_RESULTS:
        path = os.path.join(root, "files", *served.strip("/").split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make_mp3(path, frequency)
        if address != served:
            # The address answers 301 with the file's own address. The file
            # under the address holds the same bytes, so a copy compares
            # equal to what its address names, however it was reached.
            moved = os.path.join(root, "files", *address.strip("/").split("/"))
            os.makedirs(os.path.dirname(moved), exist_ok=True)
            shutil.copyfile(path, moved)
            write_text(moved + ".moved", served + "\n")
        size = str(os.path.getsize(path)) if sized else ""
        rows.append("\t".join((address, result_title, result_creator, "mp3", size, "")))
    write_text(os.path.join(root, "openverse", "search", "blue moon", "1.tsv"), "\n".join(rows) + "\n")
    print("make_demo_fixture.py: wrote %s" % root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
