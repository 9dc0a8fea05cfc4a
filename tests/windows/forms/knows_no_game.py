#!/usr/bin/env python3
"""Fails where a file of the window model includes, declares or names anything of the game's.

    knows_no_game.py <window model folder> <game folder>...

The game's names are those its headers declare (classes, structs, enums, functions,
constants, the window definitions) and the names of the windows and controls in its tables.
"""
import pathlib
import re
import sys

model = pathlib.Path(sys.argv[1])
game = [pathlib.Path(folder) for folder in sys.argv[2:]]

DECLARED = [
    r"\b(?:class|struct|enum class|enum)\s+(\w+)\b(?!\s*;)",  # not a declaration ahead
    r"\bextern\s+const\s+\w+\s+(\w+)\s*;",
    r"\binline\s+constexpr\s+[\w:<>, *]+?\s(\w+)\s*[{=]",
    r"^(?:[\w:<>,&*]+\s+)+[&*]?(\w+)\(",  # a function declared at the start of a line
]
STORED = [r'\.name\s*=\s*"(\w+)"', r'\.container\s*=\s*"(\w+)"']
SKIPPED = {"main", "operator"}


def game_names():
    names = set()
    for folder in game:
        for header in folder.glob("*.h"):
            text = header.read_text(encoding="utf-8")
            for pattern in DECLARED:
                names.update(re.findall(pattern, text, re.MULTILINE))
        for unit in folder.glob("*.cpp"):
            text = unit.read_text(encoding="utf-8")
            for pattern in STORED:
                names.update(re.findall(pattern, text))
    return names - SKIPPED


def model_files():
    return sorted(p for p in model.rglob("*") if p.suffix in {".h", ".cpp", ".txt", ".ts"})


problems = []
names = game_names()
for path in model_files():
    text = path.read_text(encoding="utf-8")
    for number, line in enumerate(text.splitlines(), 1):
        include = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
        if include and not include.group(1).endswith(".moc") and not any((found.parent / include.group(1)).exists()
                               for found in [path] + list(model.rglob(include.group(1)))):
            problems.append(f"{path}:{number}: includes {include.group(1)}, not of the model")
        for word in set(re.findall(r"\b\w+\b", line)) & names:
            problems.append(f"{path}:{number}: names the game's {word}")

if len(names) < 20:
    problems.append(f"found only {len(names)} names in {', '.join(map(str, game))}")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
