#!/usr/bin/env python3
"""Where the web page's bytes go.

  web_size.py files FOLDER             every file the page fetches, raw and gzip -9, and the total
  web_size.py groups NAMED.wasm [N]    the code by function group, from the wasm's name section
  web_size.py check FOLDER BUDGET      fails when the page's gzip total is above the budget file's

The budget file holds one number (bytes, gzip): the line the total may not cross, never above
231 KB whatever the file says; lower it to keep what the page has won.
"""
import gzip
import os
import re
import sys

# What a visit fetches, in the order the page asks for it. The service worker's list of the
# build's files is the same list: what is not here is never cached, so never offline.
PAGE_FILES = [
    "index.html",
    "quarterturn-web.js",
    "quarterturn-web.wasm",
    "manifest.webmanifest",
    "icon-192.png",
    "icon-512.webp",
    "sw.js",
]
# A build without these is not the page: counting it would pass a broken build.
REQUIRED = PAGE_FILES
LIMIT = 231 * 1024


def gz(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def page_files(folder):
    rows = []
    for name in PAGE_FILES:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                data = f.read()
            rows.append((name, len(data), gz(data)))
    return rows


def kb(n):
    return f"{n / 1024:.1f} KB"


def print_files(folder):
    rows = page_files(folder)
    width = max(len(r[0]) for r in rows)
    print(f"{'file':<{width}}  {'raw':>10}  {'gzip -9':>10}")
    for name, raw, packed in rows:
        print(f"{name:<{width}}  {kb(raw):>10}  {kb(packed):>10}")
    raw = sum(r[1] for r in rows)
    packed = sum(r[2] for r in rows)
    print(f"{'total':<{width}}  {kb(raw):>10}  {kb(packed):>10}  ({packed} bytes; line {kb(LIMIT)})")
    return packed


# --- the wasm binary: just enough of the format to size each function's body -------------

def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    if data[:4] != b"\0asm":
        raise SystemExit("not a WebAssembly module")
    at = 8
    while at < len(data):
        kind = data[at]
        size, body = leb(data, at + 1)
        yield kind, data[body:body + size]
        at = body + size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            n, at = leb(body, at)
            at += n
        kind = body[at]
        at += 1
        if kind == 0:  # function: a type index
            _, at = leb(body, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:  # memory: limits
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 3:  # global: type, mutability
            at += 2
        elif kind == 4:  # tag: attribute, type index
            at += 1
            _, at = leb(body, at)
    return functions


def function_sizes(body):
    count, at = leb(body, 0)
    sizes = []
    for _ in range(count):
        size, start = leb(body, at)
        sizes.append(start - at + size)
        at = start + size
    return sizes


def function_names(body):
    names = {}
    at = 0
    while at < len(body):
        kind = body[at]
        size, start = leb(body, at + 1)
        if kind == 1:
            count, p = leb(body, start)
            for _ in range(count):
                index, p = leb(body, p)
                n, p = leb(body, p)
                names[index] = body[p:p + n].decode("utf-8", "replace")
                p += n
        at = start + size
    return names


def custom_name(body):
    n, at = leb(body, 0)
    return body[at:at + n].decode(), body[at + n:]


# The groups, first match wins. Names are demangled by the linker (--profiling-funcs).
GROUPS = [
    ("nlohmann (scene reader's JSON)", r"nlohmann::"),
    ("iostreams and locale", r"std::__2::(basic_(i|o)?stream|basic_ios|ios_base|basic_streambuf|"
     r"basic_stringbuf|basic_filebuf|basic_(i|o)?stringstream|basic_ostringstream|locale|"
     r"(num|money|time)_(get|put)|ctype|codecvt|collate|moneypunct|numpunct|messages|"
     r"__num_(get|put)|__stdinbuf|__stdoutbuf|__money|__time|__do_)|std::__2::ios_base"),
    ("std::function", r"std::__2::__function::"),
    ("std::filesystem", r"std::__2::__fs::"),
    ("std:: other", r"std::|operator new|operator delete|__cxa|__cxxabiv1|__gxx|_Unwind"),
    ("quarterturn::engine::scene_file", r"quarterturn::engine::scene_file::|quarterturn::scene_file"),
    ("quarterturn::engine", r"quarterturn::engine::"),
    ("quarterturn::render", r"quarterturn::render::"),
    ("quarterturn::view", r"quarterturn::view::"),
    ("quarterturn::rig", r"quarterturn::rig::"),
    ("quarterturn::flow", r"quarterturn::flow::"),
    ("quarterturn::check", r"quarterturn::check::"),
    ("quarterturn::assist", r"quarterturn::assist::"),
    ("quarterturn::tools (search)", r"quarterturn::tools::|quarterturn::solver"),
    ("quarterturn::sim", r"quarterturn::sim::"),
    ("quarterturn::frontend", r"quarterturn::frontend::"),
    ("quarterturn::web + page", r"quarterturn::web::|^qt_web_|\(anonymous namespace\)::|^main$"),
    ("quarterturn:: other", r"quarterturn::"),
    ("glm", r"glm::"),
    ("emscripten GL and html5", r"^(emscripten_|_emscripten|gl[A-Z]|emscripten::)"),
    ("libc and compiler runtime", r"^[a-z_][a-z0-9_]*$|^__"),
]


def group_of(name):
    # The outermost name decides: a lambda inside an engine function is the engine's, and a
    # std:: container of engine types is std's. A template's return type goes first.
    qualified = re.search(r"(?<![\w:<])([A-Za-z_]\w*::|\(anonymous namespace\)::)", name)
    head = name[qualified.start():] if qualified and "(" not in name[:qualified.start()] else name
    for label, pattern in GROUPS:
        if re.match(pattern, head):
            return label
    return "other"


def print_groups(path, top):
    with open(path, "rb") as f:
        data = f.read()
    imports = 0
    sizes = []
    names = {}
    sections_by_kind = {}
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            sizes = function_sizes(body)
        elif kind == 0:
            name, rest = custom_name(body)
            if name == "name":
                names = function_names(rest)
            sections_by_kind[f"custom {name}"] = len(body)
            continue
        sections_by_kind[kind] = sections_by_kind.get(kind, 0) + len(body)
    if not names:
        raise SystemExit(f"{path} has no name section: build it with --profiling-funcs")
    data_section = sections_by_kind.get(11, 0)
    totals = {}
    counts = {}
    biggest = []
    for i, size in enumerate(sizes):
        name = names.get(imports + i, f"function {imports + i}")
        g = group_of(name)
        totals[g] = totals.get(g, 0) + size
        counts[g] = counts.get(g, 0) + 1
        biggest.append((size, name))
    code = sum(sizes)
    print(f"code {kb(code)} in {len(sizes)} functions; data {kb(data_section)} "
          f"(strings, tables, type names)")
    print(f"{'group':<34} {'functions':>9} {'bytes':>10} {'share':>6}")
    for g, size in sorted(totals.items(), key=lambda kv: -kv[1]):
        print(f"{g:<34} {counts[g]:>9} {size:>10} {100 * size / code:>5.1f}%")
    print(f"\nthe {top} biggest functions:")
    for size, name in sorted(biggest, reverse=True)[:top]:
        print(f"{size:>8}  {name[:140]}")


def check(folder, budget_file):
    with open(budget_file) as f:
        budget = min(LIMIT, int(next(l for l in f if l.strip() and not l.startswith("#")).split()[0]))
    total = sum(r[2] for r in page_files(folder))
    missing = [n for n in REQUIRED if not os.path.exists(os.path.join(folder, n))]
    print(f"page: {total} bytes gzip, line {budget}" + (f"; missing {', '.join(missing)}" if missing else ""))
    if missing:
        return 1
    if total > budget:
        print(f"the page grew past its line by {total - budget} bytes")
        return 1
    lower = int(total * 1.05)
    if lower < budget * 0.98:
        print(f"note: the page is well under its line; lower {budget_file} to {lower}")
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "files":
        print_files(argv[2])
        return 0
    if len(argv) >= 3 and argv[1] == "groups":
        print_groups(argv[2], int(argv[3]) if len(argv) > 3 else 25)
        return 0
    if len(argv) == 4 and argv[1] == "check":
        return check(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
