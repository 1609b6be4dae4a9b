"""The glossary window, the course load and the whole-course walk, from the Google Benchmark
runs (bench_windows, bench_core)."""
from report import NO_WINDOW, OFFSCREEN, Row


def rows(bench):
    us, ms = bench.us, bench.ms
    walk = bench.core["WalkWholeCourse"]
    return [
        Row("Glossary of 10 000 lines, open to paint", f"{ms('GlossaryWindow'):.2f} ms",
            f"item per line {ms('GlossaryItemPerLine'):.2f} ms",
            ms("GlossaryWindow") / ms("GlossaryItemPerLine"), 0.6, OFFSCREEN,
            "the glossary window with a glossary of 10 000 lines, from opening to the first "
            "paint of its list, against the same window with one widget item per line "
            "(bench_windows)."),
        Row("LoadCourse at the limits", f"{us('LoadCourseAtLimits'):.0f} us",
            f"read + split {us('ReadAndSplitLines'):.0f} us",
            us("LoadCourseAtLimits") / us("ReadAndSplitLines"), 1.5, NO_WINDOW,
            "LoadCourse of the course at the format's limits against reading the file and "
            "splitting it into lines (bench_core)."),
        Row("Whole-course walk", f"{us('WalkWholeCourse'):.0f} us",
            f"{walk['steps']:.0f} steps, {walk['per_step_us'] * 1e6:.2f} us/step", None,
            ("< 16 ms", us("WalkWholeCourse") < 16000), NO_WINDOW,
            "every step of the course at the format's limits, from its first page to its end "
            "with every question answered, through the lesson player without a window, "
            "against a frame's time (bench_core)."),
    ]
