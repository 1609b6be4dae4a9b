"""`lmc print` of a course of text as large as a course may be (16 MB): the pages are drawn into
the file as they go, so memory stays bounded."""
import os
import random

from report import Row

LIMIT_MB = 200


def write_course(path):
    """100 lessons of seven pages, each one paragraph of about 22 000 letters."""
    words = ["bridge", "trump", "finesse", "declarer", "dummy", "contract", "spade", "heart",
             "lead", "trick", "North", "South", "bid", "pass"]
    chooser = random.Random(36)
    titles = [f"Lesson {n}" for n in range(1, 101)]
    lines = ["A long course", "x"] + titles + ["//", ""]
    for title in titles:
        lines += [title + ":", ""]
        for _ in range(7):
            lines += [" ".join(chooser.choice(words) for _ in range(3400)), "//", ""]
    lines.append("[End]")
    with open(path, "w", newline="") as course:
        course.write("\r\n".join(lines) + "\r\n")


def rows(bench):
    course = os.path.join(bench.work, "LONGTEXT.LMC")
    write_course(course)
    run = bench.run([bench.path("tools", "lmc", "lmc"), "print", course, "-o",
                     os.path.join(bench.work, "longtext.pdf")])
    size = os.path.getsize(course) / (1024 * 1024)
    return [
        Row(f"lmc print, {size:.0f} MB course of text: peak memory", f"{run['mb']:.0f} MB",
            f"{LIMIT_MB} MB", run["mb"] / LIMIT_MB, 1, compares="peak resident memory"),
    ]
