"""The README's benchmark table is the committed report's (bench/REPORT.md), which bench/run.sh
writes: a figure typed by hand into one of them would drift from the run that measured it. And
the report says, for every row of its table, what that row compares.

usage: bench_table.py SOURCE_DIR"""
import os
import re
import sys

START = "<!-- the benchmark table, written by bench/report.py -->"
END = "<!-- end of the benchmark table -->"


def table(path):
    with open(path, encoding="utf-8") as text:
        content = text.read()
    start, end = content.find(START), content.find(END)
    if start < 0 or end < start:
        sys.exit(f"{path}: no benchmark table between its markers")
    return content, content[start:end + len(END)]


def main():
    source = sys.argv[1]
    report, reported = table(os.path.join(source, "bench", "REPORT.md"))
    _, shown = table(os.path.join(source, "README.md"))
    faults = []
    if shown != reported:
        faults.append("README.md's benchmark table is not bench/REPORT.md's: run bench/run.sh, "
                      "which writes both, or copy the report's table")
    names = [row.split("|")[1].strip() for row in reported.splitlines()[3:-1]]
    described = set(re.findall(r"^- \*\*(.+?)\*\* \(", report, re.MULTILINE))
    faults += [f"bench/REPORT.md does not say what the row '{name}' compares"
               for name in names if name not in described]
    if not names:
        faults.append("bench/REPORT.md's table has no rows")
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
