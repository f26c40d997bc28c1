#!/usr/bin/env python3
"""Copies the scene files for the web page with the whitespace between JSON tokens left out.

  pack_scenes.py SOURCE_FOLDER OUTPUT_FOLDER

The files are written for people (one value a line); the page only reads them, and what a
phone downloads is half the size without the indentation, even after gzip. Everything else
is kept byte for byte: strings, numbers as written, key order and any repeated key, so the
scene reader sees the same document and refuses the same files.
"""
import os
import sys

WHITESPACE = b" \t\r\n"


def minify(data):
    out = bytearray()
    i = 0
    n = len(data)
    while i < n:
        c = data[i]
        if c == 0x22:  # a string, escapes and all, as it is
            j = i + 1
            while j < n and data[j] != 0x22:
                j += 2 if data[j] == 0x5C else 1
            out += data[i:j + 1]
            i = j + 1
        elif c in WHITESPACE:
            i += 1
        else:
            out.append(c)
            i += 1
    return bytes(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, output = argv[1], argv[2]
    wanted = set()
    for folder, _, files in os.walk(source):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue  # the folder's README and anything else the page never reads
            path = os.path.join(folder, name)
            target = os.path.join(output, os.path.relpath(path, source))
            wanted.add(os.path.normpath(target))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(path, "rb") as f:
                packed = minify(f.read())
            # Unchanged files keep their time, so the page is not linked again for nothing.
            if os.path.exists(target):
                with open(target, "rb") as f:
                    if f.read() == packed:
                        continue
            with open(target, "wb") as f:
                f.write(packed)
    # A scene taken out of the game leaves the page too.
    for folder, _, files in os.walk(output):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
