"""`lmc check` of the course filled with comment lines up to the 16 MB cap, against loading it
once and measuring its pages."""
import os

from report import MB, Row


def rows(bench):
    cap = os.path.join(bench.work, "CAP.LMC")
    check = [bench.path("tools", "lmc", "lmc"), "check", cap]
    floor = [bench.path("bench", "check_floor"), cap]
    checks = bench.paired({"check": check, "floor": floor})
    ir_check, ir_floor = bench.instructions(check), bench.instructions(floor)
    check_mb = bench.median(checks, "check", "mb")
    memory_limit = 2 * os.path.getsize(cap) / MB + 25
    return [
        Row("lmc check, 16 MB course: instructions", f"{ir_check / 1e6:.1f} M Ir",
            f"load + measure {ir_floor / 1e6:.1f} M Ir", ir_check / ir_floor, 1.3,
            compares="lmc check of the course at the format's limits filled with comment lines "
            "up to the 16 MB cap, in instructions, against a program that loads it once and "
            "measures its pages (check_floor)."),
        Row("lmc check, 16 MB course: wall", f"{bench.median(checks, 'check', 'ms'):.0f} ms",
            f"load + measure {bench.median(checks, 'floor', 'ms'):.0f} ms",
            bench.paired_ratio(checks, "check", "floor", "ms"), 1.3,
            compares="the same in wall time."),
        Row("lmc check, 16 MB course: peak memory", f"{check_mb:.1f} MB",
            f"2 x file + 25 MB = {memory_limit:.1f} MB", check_mb / memory_limit, 1,
            compares="its peak resident memory against twice the file's size and 25 MB."),
    ]
