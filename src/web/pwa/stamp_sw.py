#!/usr/bin/env python3
"""Writes the service worker for one build: its name from the build's files, their hashes.

  stamp_sw.py TEMPLATE OUTPUT FOLDER FILE...

Every FILE (relative to FOLDER) is hashed; the build's name is a hash of those hashes, so two
builds share a cache only when every file is the same.
"""
import hashlib
import json
import os
import sys


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    template, output, folder, names = argv[1], argv[2], argv[3], argv[4:]
    hashes = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            hashes[name] = hashlib.sha256(f.read()).hexdigest()
    build = hashlib.sha256(json.dumps(hashes, sort_keys=True).encode()).hexdigest()[:16]
    with open(template) as f:
        text = f.read()
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(hashes, indent=2))
    with open(output, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
