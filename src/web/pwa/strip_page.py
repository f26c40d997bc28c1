#!/usr/bin/env python3
"""Copies one of the page's own text files without what only its readers need.

  strip_page.py SOURCE OUTPUT

By SOURCE's ending: .html loses its comments and indentation, its <style> is packed and its
inline <script> stripped as a script is; .js loses its comment lines and indentation. The
sources stay commented for their readers.

Careful rather than clever: a script line is dropped only when it is a comment from its
start, and a line is never cut, so a string, a URL or a regular expression that holds //
cannot be touched; a comment after code stays where it is (put it on a line of its own).
What a line-based pass could get wrong, a template literal or a string that runs across
lines, is refused rather than guessed at, and so is HTML whose whitespace counts (<pre>).
"""
import re
import sys


class Unsafe(ValueError):
    """The file holds something this stripper would not keep intact."""


def strip_js(text):
    kept = []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        # Inside a template literal or a continued string, the next lines' indentation and a
        # leading // would be the string's own. (Outside one, a line that starts with // is a
        # comment, so the first line of such a string is always a line of code.)
        if line.count("`") % 2 or line.endswith("\\"):
            raise Unsafe(f"line {number}: a string runs on to the next line: {line}")
        kept.append(line)
    return "\n".join(kept) + "\n" if kept else ""


# One pass from the left, so a comment's quote starts no string and a string's /* no comment.
CSS_TOKENS = re.compile(
    r"(?P<comment>/\*.*?\*/)"
    r"|(?P<kept>\"(?:[^\"\\\n]|\\.)*\"|'(?:[^'\\\n]|\\.)*'|url\([^)]*\))",
    re.S | re.I)


def strip_css(text):
    def pack(code):
        code = re.sub(r"\s*([{};,])\s*", r"\1", re.sub(r"\s+", " ", code))
        # After a colon only: a space before one is a descendant selector's (div :hover).
        code = re.sub(r":\s+", ":", code)
        return code.replace(";}", "}")

    out, code, at = [], "", 0
    for token in CSS_TOKENS.finditer(text):
        code += text[at:token.start()]
        at = token.end()
        if token.group("comment"):
            code += " "
            continue
        out += [pack(code), token.group()]
        code = ""
    out.append(pack(code + text[at:]))
    return "".join(out).strip()


HTML_PARTS = re.compile(
    r"(?P<comment><!--.*?-->)"
    r"|(?P<open><(?P<raw>script|style)\b(?:[^>\"']|\"[^\"]*\"|'[^']*')*>)(?P<body>.*?)(?P<close></(?P=raw)\s*>)"
    r"|(?P<verbatim><(?:pre|textarea|listing|xmp|plaintext)\b)"
    r"|(?P<tag><(?:[^>\"']|\"[^\"]*\"|'[^']*')*>)",
    re.S | re.I)
JS_TYPES = {"", "text/javascript", "application/javascript", "module"}


def is_js(open_tag):
    if re.search(r"\ssrc\s*=", open_tag, re.I):
        return False
    kind = re.search(r"\stype\s*=\s*[\"']?([^\"'\s>]*)", open_tag, re.I)
    return (kind.group(1).lower() if kind else "") in JS_TYPES


def strip_html(text):
    # Text between tags: a run of whitespace that holds a line break is one line break, which
    # the browser reads as the same one space it read before.
    def pack(words):
        return re.sub(r"\s*\n\s*", "\n", words)

    out, words, at = [], "", 0
    for part in HTML_PARTS.finditer(text):
        words += text[at:part.start()]
        at = part.end()
        if part.group("comment"):
            continue
        if part.group("verbatim"):
            raise Unsafe(f"{part.group()}...: its whitespace is its text")
        out.append(pack(words))
        words = ""
        if part.group("tag"):
            out.append(part.group("tag"))
            continue
        body = part.group("body")
        if part.group("raw").lower() == "style":
            body = strip_css(body)
        elif is_js(part.group("open")):
            body = strip_js(body).rstrip("\n")
        out += [part.group("open"), body, part.group("close")]
    out.append(pack(words + text[at:]))
    return "".join(out).strip() + "\n"


STRIPPERS = {".html": strip_html, ".js": strip_js}


def strip(name, text):
    for ending, stripper in STRIPPERS.items():
        if name.endswith(ending):
            return stripper(text)
    raise Unsafe(f"{name}: no stripper for this kind of file")


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, output = argv[1], argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    try:
        text = strip(source, text)
    except Unsafe as e:
        print(f"{source}: {e}", file=sys.stderr)
        return 1
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
