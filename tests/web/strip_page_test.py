#!/usr/bin/env python3
"""The page's stripper: what it drops, what it must keep byte for byte, what it refuses."""
import os
import re
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "src", "web", "pwa"))
from strip_page import Unsafe, strip, strip_css, strip_html, strip_js  # noqa: E402

# The quoted strings and template literals of a script: whatever else goes, these stay whole.
STRINGS = re.compile(r"'(?:[^'\\\n]|\\.)*'|\"(?:[^\"\\\n]|\\.)*\"|`[^`\n]*`")


class StripJs(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("comment lines and indentation go",
             "// why\n  a();\n\n    // more why\n  b();\n", "a();\nb();\n"),
            ("a URL is no comment", "  const u = 'https://example.org//x';\n",
             "const u = 'https://example.org//x';\n"),
            ("a comment after code stays: it cannot be told from a regular expression's //",
             "  x = /\\/\\//.test(s);  // slashes\n", "x = /\\/\\//.test(s);  // slashes\n"),
            ("a template literal on one line",
             "  throw new Error(`${name} // ${status}`);\n",
             "throw new Error(`${name} // ${status}`);\n"),
            ("a placeholder the stamp fills", "const FILES = @FILES@;\n", "const FILES = @FILES@;\n"),
            ("only comments", "// a\n// b\n", ""),
        ]
        for what, source, stripped in cases:
            with self.subTest(what):
                self.assertEqual(strip_js(source), stripped)

    def test_refuses_strings_across_lines(self):
        for what, source in [
            ("a template literal's lines", "const t = `one\n  // two\n  three`;\n"),
            ("a string continued with a backslash", "const s = 'one \\\n  // two';\n"),
        ]:
            with self.subTest(what), self.assertRaises(Unsafe):
                strip_js(source)


class StripCss(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("whitespace and the last semicolon go",
             "  html, body {\n    margin: 0;\n    height: 100%;\n  }\n", "html,body{margin:0;height:100%}"),
            ("a value's own spaces stay",
             "p { padding: env(a) env(b); font: 16px/1.4 sans-serif; }", "p{padding:env(a) env(b);font:16px/1.4 sans-serif}"),
            ("a descendant selector's space before a colon stays", "div :first-child { x: 1 }",
             "div :first-child{x:1}"),
            ("comments go", "/* why */ a { /* and */ b: 1 }", "a{b:1}"),
            ("strings stay whole", "a { content: \"  ;  } /* { \"; }",
             "a{content:\"  ;  } /* { \"}"),
            ("a comment's quote starts no string", "/* it's */ a { b: 1 } /* 'x */",
             "a{b:1}"),
            ("a URL stays whole", "a { background: url(http://x.org/a;b//c) }",
             "a{background:url(http://x.org/a;b//c)}"),
        ]
        for what, source, stripped in cases:
            with self.subTest(what):
                self.assertEqual(strip_css(source), stripped)


class StripHtml(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("comments and indentation go; one line break stays between tags",
             "<!doctype html>\n<!-- why -->\n<html>\n  <head>\n\n  </head>\n</html>\n",
             "<!doctype html>\n<html>\n<head>\n</head>\n</html>\n"),
            ("a tag stays whole, a comment-like attribute too",
             '<a  title="<!-- x -->"\n   href="//x.org/a  b">go</a>\n',
             '<a  title="<!-- x -->"\n   href="//x.org/a  b">go</a>\n'),
            ("an inline script is stripped as a script",
             "<script>\n  // why\n  var u = 'http://x';\n</script>\n",
             "<script>var u = 'http://x';</script>\n"),
            ("a script of data is left as it is",
             '<script type="application/json">\n  {"a": "// b"}\n</script>\n',
             '<script type="application/json">\n  {"a": "// b"}\n</script>\n'),
            ("a style is packed", "<style>\n  a { b: 1; }\n</style>\n", "<style>a{b:1}</style>\n"),
            ("words keep a space between them", "<p>one\n   two <!-- x --> three</p>\n",
             "<p>one\ntwo  three</p>\n"),
        ]
        for what, source, stripped in cases:
            with self.subTest(what):
                self.assertEqual(strip_html(source), stripped)

    def test_refuses_whitespace_that_is_text(self):
        with self.assertRaises(Unsafe):
            strip_html("<pre>\n  a\n</pre>\n")


class ThePage(unittest.TestCase):
    """The page's own files strip without a refusal, and every string of their code survives."""

    def test_page_files(self):
        for name in ["src/web/shell/index.html", "src/web/pwa/sw.js"]:
            with self.subTest(name):
                with open(os.path.join(ROOT, name), encoding="utf-8") as f:
                    source = f.read()
                stripped = strip(name, source)
                self.assertLess(len(stripped), len(source))
                code = "\n".join(l for l in source.splitlines() if not l.strip().startswith(("//", "<!--")))
                for literal in STRINGS.findall(code):
                    self.assertIn(literal, stripped)
                # The stamp writes the build's name here, and the browser test reads it back.
                self.assertRegex(stripped, r"(var build|const BUILD) = '@BUILD@';")


if __name__ == "__main__":
    unittest.main()
