"""`lmc print` of 40 deals, four to a page, against `lmc pbn` of the same course: the goal is at
most three times lmc pbn's time, and a quarter of a second for the fonts."""
import os

from report import Row


def rows(bench):
    deals = os.path.join(bench.work, "DEALS40.LMC")
    lmc = bench.path("tools", "lmc", "lmc")
    printing = bench.paired({
        "print": [lmc, "print", deals, "--deals", "-o", os.path.join(bench.work, "deals.pdf")],
        "pbn": [lmc, "pbn", deals]})
    print_limit = 3 * bench.median(printing, "pbn", "ms") + 250
    return [
        Row("lmc print, 40 deals at 4 a page: wall",
            f"{bench.median(printing, 'print', 'ms'):.0f} ms",
            f"3 x pbn {bench.median(printing, 'pbn', 'ms'):.0f} ms + 250 ms",
            bench.median(printing, "print", "ms") / print_limit, 1,
            compares="lmc print --deals of a course of 40 full deals, four to a page, against "
            "three times lmc pbn of the same course and a quarter of a second for the fonts."),
    ]
