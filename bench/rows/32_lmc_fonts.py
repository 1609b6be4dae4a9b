"""`lmc check` and `lmc print` of the sample course against what they cannot do without: a Qt Gui
program that loads the course and measures one line of text in the same fonts (font_floor)."""
import os

from report import Row


def rows(bench):
    course = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "courses",
                          "L1START.lmc")
    lmc = bench.path("tools", "lmc", "lmc")
    floor = bench.instructions([bench.path("bench", "font_floor"), course])
    check = bench.instructions([lmc, "check", course])
    printing = bench.instructions([lmc, "print", course, "-o",
                                   os.path.join(bench.work, "sample.pdf")])
    baseline = f"load + measure a line {floor / 1e6:.1f} M Ir"
    return [
        Row("lmc check, sample course: instructions", f"{check / 1e6:.1f} M Ir", baseline,
            check / floor, 2,
            compares="lmc check of the sample course, in instructions, against a Qt Gui "
            "program that loads the course and measures one line of text in the same fonts "
            "(font_floor), what a check that measures pages cannot do without."),
        Row("lmc print, sample course's handouts: instructions", f"{printing / 1e6:.1f} M Ir",
            baseline, printing / floor, 2,
            compares="lmc print of the sample course's handouts, in instructions, against the "
            "same floor."),
    ]
