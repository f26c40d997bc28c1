#!/usr/bin/env python3
"""Writes the service worker for one build: its name from the build's files, their hashes.

  stamp_sw.py TEMPLATE OUTPUT FOLDER FILE...

Every FILE (relative to FOLDER) is hashed; the build's name is a hash of those hashes and of
the worker's own code, so two builds share a cache only when every file and the worker are the
same. (A new worker that shared the running build's cache would, failing to install, delete
the very files the running build plays offline from.) A page (index.html) that holds @BUILD@
gets the name too, so it can tell whether the worker in charge serves its own build; its hash
in the list is taken after that, and its text before it goes into the name. The worker is
written as served: TEMPLATE without its comment lines and indentation (strip_page.py).
"""
import hashlib
import json
import os
import sys

from strip_page import strip_js


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    template, output, folder, names = argv[1], argv[2], argv[3], argv[4:]
    def digest(data):
        return hashlib.sha256(data).hexdigest()

    contents = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            contents[name] = f.read()
    with open(template, encoding="utf-8") as f:
        text = strip_js(f.read())
    pages = [n for n in names if b"@BUILD@" in contents[n]]
    hashes = {n: digest(contents[n]) for n in names}
    named = {"files": hashes, "worker": digest(text.encode())}
    build = digest(json.dumps(named, sort_keys=True).encode())[:16]
    for name in pages:
        contents[name] = contents[name].replace(b"@BUILD@", build.encode())
        with open(os.path.join(folder, name), "wb") as f:
            f.write(contents[name])
        hashes[name] = digest(contents[name])
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(hashes, indent=0))
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
