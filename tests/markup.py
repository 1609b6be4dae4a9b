#!/usr/bin/env python3
"""The course markup is spelt in one place: no string literal in src/ or tools/ outside the
markup reader holds a markup spelling, whether the code reads it, writes it or quotes it in a
message. Comments may name the markup; character literals are not looked at."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]).resolve()
READER = {"src/core/course/CourseLine.h", "src/core/course/CourseLine.cpp"}
# The vulnerability's caption label is screen text with a home of its own.
LABEL_HOME = "src/core/lesson/LessonScreen.cpp"

# Spellings found anywhere in a literal.
ANYWHERE = ["[End]", "[BMP", "[+]", "[Pause]", "[Erase]"]
# Spellings found as a whole literal or as a quotation inside one.
WHOLE = ["//", "???"]
# Beginnings of tag and answer lines, found at a literal's start or a quotation's.
OPENINGS = ["[V", "[B", "[S", "[W", "[N", "[E", "A:", "A+:", "A~:", "A-:", "A?:"]
LABEL = "Vulnerability: "

RAW = re.compile(r'R"([^()\\\s]{0,16})\(')
NUMBER_END = re.compile(r"\b\d[\w']*$")


def literals(text):
    """The string literals of C++ source `text`, escapes left as written, with their lines."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "R" and (raw := RAW.match(text, i)):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            end = n if end < 0 else end
            yield text.count("\n", 0, i) + 1, text[raw.end():end]
            i = end + len(close)
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield text.count("\n", 0, i) + 1, text[i + 1:j]
            i = j + 1
        elif c == "'" and not NUMBER_END.search(text, 0, i):  # not a digit separator
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


def spellings(content):
    """The markup spellings that a literal's content holds."""
    quoted = re.findall(r'\\"(.*?)\\"', content)
    found = [s for s in ANYWHERE if s in content]
    found += [s for s in WHOLE if content == s or s in quoted]
    found += [s for s in OPENINGS
              if content.startswith(s) or any(q.startswith(s) for q in quoted)]
    return found


faults = []
files = sorted(p.relative_to(root) for d in ("src", "tools") for p in (root / d).rglob("*")
               if p.suffix in (".h", ".cpp"))
for file in files:
    name = file.as_posix()
    if name in READER:
        continue
    for line, content in literals((root / file).read_text(encoding="utf-8")):
        found = spellings(content)
        if LABEL in content and name != LABEL_HOME:
            found.append(LABEL)
        if found:
            faults.append(f"{name}:{line}: {', '.join(found)} in \"{content}\"")

for fault in faults:
    print(fault)
print(f"{len(files)} files read, {len(faults)} markup literals outside the reader")
sys.exit(1 if faults else 0)
