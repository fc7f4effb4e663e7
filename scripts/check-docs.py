#!/usr/bin/env python3
"""The docs against the tree: every path they name exists, every option of
the game they name is one the game has.

Docs are README.md (the root's and each folder's), HACKING.md and NOTES.md.
A path is a word in `code` that names a repository file or folder: one
that starts with a top-level folder ("game/world.h", "tests/replays/") or
ends in a source or doc extension ("world.h", found beside the doc, from
the root, or, for a bare name, anywhere in the doc's folder; the root's
docs speak of the whole tree). Folders the
build writes (build*/) and installed paths (/usr/..., share/..., ~/...) are
not in the tree; a source file named under build/ is, unless the build
generates it (build/generated/). Words with placeholders (NAME, FILE, DIR,
VERSION, a * pattern) stand for many names and are left alone.

An option is a --word. Written after the generator's name in the same
`code` it must be one of `mkdata --help`; anywhere else one of `vshoot
--help`, of the generator's, or of the few other programs the docs give
commands for (OTHER_PROGRAMS below, each with its program).

    scripts/check-docs.py SOURCE_DIR VSHOOT MKDATA   exit 1 and one line per fault
"""
import os
import pathlib
import re
import subprocess
import sys

TOP = {"game", "shell", "platform", "render", "resources", "sound", "tools", "dist", "tests", "bench",
       "scripts", "cmake", ".ci", "debian"}
EXT = re.compile(r"\.(cpp|h|c|py|sh|bash|js|cmake|md|rc|replay|trace|html|css|xml|desktop|webmanifest)$")
PLACEHOLDER = re.compile(r"(^|[/._-])(NAME|TARGET|VERSION|ARCH|FILE|DIR|DATADIR|NxN|N|TAG)([/._-]|$)|\*|\$|^CMAKE_")
SPAN = re.compile(r"`([^`\n]+)`")
# Files the build writes, named bare in the docs (the browser build's site).
BUILT = {"vshoot.js", "vshoot.wasm"}
# Options of other programs that the docs give commands for.
OTHER_PROGRAMS = {
    "cmake": {"build", "install", "prefix", "target"},
    "ctest": {"output-on-failure"},
    "scripts/web.sh": {"port", "no-serve"},
    "scripts/check-format.sh": {"apply"},
    "python3 -m http.server": {"directory"},
    "dist/mkman.cpp": {"mkdata"},
    "the benchmarks (Google Benchmark)": {"benchmark_format", "benchmark_repetitions", "benchmark_filter",
                                          "benchmark_min_time"},
    "the unit tests (GoogleTest)": {"gtest_filter"},
}
OPTION = re.compile(r"(?<![\w-])--([a-z][\w-]*)")
GENERATOR = re.compile(r"(?<![\w.-])(?:[\w.-]+/)*(?:vshoot-)?mkdata(?![\w.-])")


def docs_of(root):
    found = [root / "README.md", root / "HACKING.md", root / "NOTES.md"]
    found += sorted(p for p in root.glob("*/README.md") if not p.parent.name.startswith("build"))
    return [d for d in found if d.is_file()]


def words_in_code(text):
    """(line number, word) of every word inside `code` and indented code lines."""
    for n, line in enumerate(text.splitlines(), 1):
        spans = [m.group(1) for m in SPAN.finditer(line)]
        if line.startswith("    ") and "`" not in line:
            spans.append(line)
        for s in spans:
            for w in s.split():
                yield n, w.strip("()[],;:'\"")


def expand(word):
    """sblib.h/.cpp names two files."""
    m = re.match(r"^(.*?)(\.\w+)((?:/\.\w+)+)$", word)
    if not m:
        return [word]
    stem = m.group(1)
    return [stem + m.group(2)] + [stem + e for e in m.group(3).split("/") if e]


def is_repo_path(word):
    if not word or word in BUILT or PLACEHOLDER.search(word) or word.startswith(("/", "./", "~", "-", "?")) or "://" in word:
        return False
    first = word.split("/", 1)[0]
    if first.startswith("build"):
        # The build's outputs are not in the tree; a source file there is
        # one only if the build generates it.
        return bool(EXT.search(word)) and not word.startswith("build/generated/")
    if "/" in word and first in TOP:
        return True
    return bool(EXT.search(word))


def name_index(root):
    """Every file and folder name of the tree -> the folders holding it (not build*/, .git)."""
    index = {}
    for here, dirs, files in os.walk(root, followlinks=True):
        dirs[:] = [d for d in dirs if not d.startswith(("build", ".git"))]
        for name in dirs + files:
            index.setdefault(name, []).append(pathlib.Path(here))
    return index


def exists(root, doc, word, index):
    if word.startswith("build"):
        return False
    path = word.rstrip("/")
    here = doc.parent
    if (here / path).exists() or (root / path).exists():
        return True
    if "/" in path:
        return False
    # A bare name: in the doc's folder or below it; the root's docs speak of
    # the whole tree.
    return any(d == here or here in d.parents for d in index.get(path, []))


def path_faults(root, doc, text, index):
    for n, word in words_in_code(text):
        for w in expand(word):
            if is_repo_path(w) and not exists(root, doc, w, index):
                yield f"{doc.relative_to(root)}:{n}: names `{w}`, which is not in the tree"


def options_of(program):
    try:
        out = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30)
    except OSError as e:
        sys.exit(f"cannot run {program}: {e}")
    return set(OPTION.findall(out.stdout + out.stderr))


def option_faults(root, doc, text, game, generator):
    others = set().union(*OTHER_PROGRAMS.values())
    for n, line in enumerate(text.splitlines(), 1):
        for span in [m.group(1) for m in SPAN.finditer(line)] + ([line] if line.startswith("    ") else []):
            after_generator = GENERATOR.search(span)
            for m in OPTION.finditer(span):
                name = m.group(1)
                if after_generator and after_generator.start() < m.start():
                    if name not in generator:
                        yield f"{doc.relative_to(root)}:{n}: --{name} is not an option of mkdata (mkdata --help)"
                elif name not in game and name not in generator and name not in others:
                    yield f"{doc.relative_to(root)}:{n}: --{name} is not an option of vshoot (vshoot --help)"


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1].strip())
        return 2
    root = pathlib.Path(sys.argv[1]).resolve()
    game, generator = options_of(sys.argv[2]), options_of(sys.argv[3])
    if not game:
        print(f"{sys.argv[2]} --help names no options")
        return 1
    faults, docs, index = [], docs_of(root), name_index(root)
    for doc in docs:
        text = doc.read_text(encoding="utf-8")
        faults.extend(path_faults(root, doc, text, index))
        faults.extend(option_faults(root, doc, text, game, generator))
    for f in faults:
        print(f)
    print(f"{len(faults)} stale names in {len(docs)} docs" if faults else f"docs ok ({len(docs)} docs)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
