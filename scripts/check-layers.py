#!/usr/bin/env python3
"""The layering of the source folders, checked on the files themselves.

Each folder may include its own headers and those of the folders below it;
SDL only in the sdl_* files of platform/ and sound/, libxmp only in sound/.
An include names its folder from the top ("game/map.h"), never a path
that climbs out of one ("../shell/x.h" would slip past the build's
include views). The shell's own state (the records of shell/screens.h:
the screen flow, the clock, the front-end screens) is not named at all
below the shell, not even declared: the game is handed what it reads.
The build enforces the same folders through each library's include path
(CMakeLists.txt, vshoot_layer); this check also names the file and line,
and covers what a build does not compile (the other backend's files).
tests/ and bench/ may use every folder and SDL itself.

    scripts/check-layers.py [SOURCE_DIR]     exit 1 and one line per fault
"""
import pathlib
import re
import sys

# Folder -> the folders its files may include, from the bottom up.
MAY_INCLUDE = {
    "platform": {"platform"},
    "render": {"render", "platform"},
    "sound": {"sound", "platform"},
    "resources": {"resources", "render", "platform"},
    "game": {"game", "render", "resources", "sound", "platform"},
    "tools": {"tools", "render", "resources", "sound", "platform"},
    "shell": {"shell", "game", "render", "resources", "sound", "platform"},
    "dist": {"dist", "shell", "game", "render", "resources", "sound", "platform"},
}
SDL_FOLDERS = {"platform", "sound"}  # and there only in sdl_* files
XMP_FOLDERS = {"sound"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_NAME = re.compile(r"\bSDL_[A-Za-z]\w*")
COMMENT = re.compile(r"//.*|/\*.*?\*/")
# A string literal naming SDL (an environment variable in a help text) is
# no use of it, nor is a comment.
STRING = re.compile(r'"(?:\\.|[^"\\])*"' + r"|'(?:\\.|[^'\\])*'")
SOURCE = {".cpp", ".h", ".c", ".hpp"}
SHELL_STATE = "shell/screens.h"
RECORD = re.compile(r"^\s*(?:struct|class|enum(?:\s+class)?)\s+(\w+)\s*(?::[^{]*)?\{", re.M)


def shell_state_names(root):
    """The records that the shell's state header defines."""
    header = root / SHELL_STATE
    if not header.is_file():
        return {}
    names = RECORD.findall(header.read_text(encoding="utf-8", errors="replace"))
    return {n: re.compile(r"\b" + n + r"\b") for n in names}


def faults_of(path, folder, text, shell_names=None):
    in_block = False
    for n, line in enumerate(text.splitlines(), 1):
        code = line
        if in_block:
            if "*/" not in code:
                continue
            code = code.split("*/", 1)[1]
            in_block = False
        code = COMMENT.sub("", STRING.sub('""', code))
        if "/*" in code:
            code, in_block = code.split("/*", 1)[0], True
        where = f"{path}:{n}"
        m = INCLUDE.match(line)
        if m:
            quote, name = m.groups()
            top = name.split("/", 1)[0] if "/" in name else None
            if quote == '"':
                if ".." in name.split("/"):
                    yield f"{where}: \"{name}\": name the folder from the top, not a path out of {folder}/"
                elif top is None:
                    yield f"{where}: \"{name}\": name the folder (\"{folder}/{name}\")"
                elif top in MAY_INCLUDE and top not in MAY_INCLUDE[folder]:
                    yield f"{where}: {folder}/ includes \"{name}\", but {top}/ is not below {folder}/"
            base = name.split("/")[0].lower()
            if base.startswith("sdl"):
                if folder not in SDL_FOLDERS:
                    yield f"{where}: SDL (<{name}>) outside platform/ and sound/"
                elif not path.name.startswith("sdl_"):
                    yield f"{where}: SDL (<{name}>) outside the sdl_* files"
            if base.startswith("xmp") and folder not in XMP_FOLDERS:
                yield f"{where}: libxmp (<{name}>) outside sound/"
            continue
        if folder not in SDL_FOLDERS and SDL_NAME.search(code):
            yield f"{where}: SDL ({SDL_NAME.search(code).group(0)}) outside platform/ and sound/"
        if "shell" not in MAY_INCLUDE[folder]:
            for n, pattern in (shell_names or {}).items():
                if pattern.search(code):
                    yield f"{where}: {folder}/ names {n}, the shell's own state ({SHELL_STATE})"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults, files = [], 0
    shell_names = shell_state_names(root)
    for folder in MAY_INCLUDE:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE or not path.is_file():
                continue
            files += 1
            text = path.read_text(encoding="utf-8", errors="replace")
            faults.extend(faults_of(path.relative_to(root), folder, text, shell_names))
    for f in faults:
        print(f)
    if files == 0:
        print(f"no sources under {root}")
        return 1
    print(f"{len(faults)} layering faults in {files} files" if faults else f"layering ok ({files} files)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
