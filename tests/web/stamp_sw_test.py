#!/usr/bin/env python3
"""The service worker's stamp: which changes make a new build (a cache of its own), and the
hashes the worker checks its files against."""
import hashlib
import json
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "src", "web", "pwa"))
import stamp_sw  # noqa: E402

PAGE = b"<script>var build = '@BUILD@';</script>\n"
GAME = b"the game's code"
WORKER = ("// what the worker is for\n"
          "const BUILD = '@BUILD@';\n"
          "const FILES = @FILES@;\n"
          "self.addEventListener('fetch', () => {});\n")


def stamp(page=PAGE, game=GAME, worker=WORKER):
    """Stamps one build; gives its name, the page as stamped and the worker's FILES."""
    with tempfile.TemporaryDirectory() as folder:
        for name, data in (("index.html", page), ("game.js", game)):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        template = os.path.join(folder, "sw.template.js")
        with open(template, "w", encoding="utf-8") as f:
            f.write(worker)
        out = os.path.join(folder, "sw.js")
        assert stamp_sw.main(["stamp_sw.py", template, out, folder, "index.html", "game.js"]) == 0
        with open(out, encoding="utf-8") as f:
            served = f.read()
        with open(os.path.join(folder, "index.html"), "rb") as f:
            stamped = f.read()
    build = re.search(r"const BUILD = '([0-9a-f]{16})';", served).group(1)
    files = json.loads(re.search(r"const FILES = (\{.*?\});", served, re.S).group(1))
    return build, stamped, files


class Stamp(unittest.TestCase):
    def test_the_page_and_the_list_are_of_the_files_as_served(self):
        build, page, files = stamp()
        self.assertEqual(page, PAGE.replace(b"@BUILD@", build.encode()))
        self.assertEqual(files, {"index.html": hashlib.sha256(page).hexdigest(),
                                 "game.js": hashlib.sha256(GAME).hexdigest()})

    def test_what_makes_a_new_build(self):
        first = stamp()[0]
        self.assertEqual(stamp()[0], first, "the same files and worker are the same build")
        cases = [
            ("a file of the game changed", dict(game=GAME + b"!"), True),
            ("the page changed", dict(page=PAGE + b"<!-- -->\n"), True),
            # Sharing the running build's cache, a new worker that failed to install would
            # delete the files the running build plays offline from.
            ("only the worker's code changed",
             dict(worker=WORKER.replace("() => {}", "(e) => e")), True),
            ("only a comment of the worker changed",
             dict(worker=WORKER.replace("what the worker is for", "why")), False),
        ]
        for what, change, renamed in cases:
            with self.subTest(what):
                self.assertEqual(stamp(**change)[0] != first, renamed)


if __name__ == "__main__":
    unittest.main()
