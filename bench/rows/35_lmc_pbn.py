"""lmc's fixed cost, against a Qt Core program that reads the sample course and splits it into
lines: `lmc pbn` of that course and `lmc --help`. And the solver's memory: `lmc check --dd` of
40 deals within its bound, against the same with the solver sizing its memory itself."""
import os

from report import Row


def rows(bench):
    lmc = bench.path("tools", "lmc", "lmc")
    sample = os.path.join(os.path.dirname(__file__), "..", "..", "courses", "L1START.lmc")
    ir_floor = bench.instructions([bench.path("bench", "split_floor"), sample])
    ir_pbn = bench.instructions([lmc, "pbn", sample])
    ir_help = bench.instructions([lmc, "--help"])
    deals = os.path.join(bench.work, "DEALS40.LMC")
    solver = bench.paired({
        "bounded": [lmc, "check", "--dd", deals],
        "own": ["env", "LMC_SOLVER_MEMORY_MB=0", lmc, "check", "--dd", deals]})
    bounded_mb = bench.median(solver, "bounded", "mb")
    floor_text = f"read + split {ir_floor / 1e6:.1f} M Ir"
    return [
        Row("lmc pbn, sample course: instructions", f"{ir_pbn / 1e6:.1f} M Ir", floor_text,
            ir_pbn / ir_floor, 3,
            compares="lmc pbn of the sample course, in instructions (lmc and the lmc-core it "
            "hands the command to), against a Qt Core program that reads the sample course and "
            "splits it into lines (split_floor)."),
        Row("lmc --help: instructions", f"{ir_help / 1e6:.2f} M Ir", floor_text,
            ir_help / ir_floor, 1.5,
            compares="lmc --help, which lmc answers itself with the C library alone, against "
            "the same floor."),
        Row("lmc check --dd, 40 deals: peak memory", f"{bounded_mb:.0f} MB",
            f"solver's own sizing {bench.median(solver, 'own', 'mb'):.0f} MB", None,
            ("<= 400 MB", bounded_mb <= 400),
            compares="the peak resident memory of lmc check --dd of a course of 40 full deals, "
            "with the solver's memory bounded as lmc bounds it, against the same with the "
            "solver sizing its memory itself (LMC_SOLVER_MEMORY_MB=0)."),
        Row("lmc check --dd, 40 deals: wall", f"{bench.median(solver, 'bounded', 'ms'):.0f} ms",
            f"solver's own sizing {bench.median(solver, 'own', 'ms'):.0f} ms",
            bench.paired_ratio(solver, "bounded", "own", "ms"), 1.3,
            compares="the same two in wall time."),
    ]
