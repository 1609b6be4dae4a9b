"""Start-up to the first paint of the index window, with the course at the format's limits, on
the offscreen platform and on a real X display (Xvfb, xcb), against the like-for-like floor: a
window of the same size with the same controls made from Qt alone. Only a real display shows
what the pointer and the window system cost."""
from report import OFFSCREEN, XVFB, Row


def rows(bench):
    probe = bench.path("bench", "startup_probe")
    startup = {m: [probe, "--" + m] for m in ("index", "floor", "label")}
    start = bench.paired(startup)
    ir = {name: bench.instructions(command) for name, command in startup.items()}
    real = bench.real_display()
    on_display = {m: startup[m] for m in ("index", "floor")}
    start_x = bench.paired(on_display, real)
    # The least of three runs: under callgrind the program runs some fifty times slower, and
    # a load that lasts 100 ms there shows the hourglass, which at full speed (a fraction of a
    # millisecond) it never does.
    ir_x = {name: min(bench.instructions(command, real) for _ in range(3))
            for name, command in on_display.items()}

    m_ir = lambda count: f"{count / 1e6:.1f} M Ir"
    wall = lambda samples, name: f"{bench.median(samples, name, 'ms'):.1f} ms"
    program = ("the program's start-up, from its process's start to the end of the index "
               "window's first paint, loading the 1000-title course its settings name (the "
               "record is opened after that paint, so it is not in the figure)")
    floor = ("a window of the index window's size with the same controls made from Qt alone "
             "(the list filled with 1000 entries in its font, the buttons, the labels)")
    label = "a window showing one label, the least that draws text"
    return [
        Row("Start-up, 1000-title course: instructions", m_ir(ir["index"]),
            "floor " + m_ir(ir["floor"]), ir["index"] / ir["floor"], 1.03, OFFSCREEN,
            f"{program}, in instructions, against {floor}."),
        Row("Start-up to first paint: wall", wall(start, "index"), "floor " + wall(start, "floor"),
            bench.paired_ratio(start, "index", "floor", "ms"), 1.05, OFFSCREEN,
            "the same start-up in wall time against the same floor."),
        Row("Peak memory at first paint", f"{bench.median(start, 'index', 'mb'):.1f} MB",
            f"floor {bench.median(start, 'floor', 'mb'):.1f} MB",
            bench.paired_ratio(start, "index", "floor", "mb"), 1.05, OFFSCREEN,
            "the peak resident memory of the same start-up against the floor's."),
        Row("Start-up against one label: instructions", m_ir(ir["index"]),
            "one label " + m_ir(ir["label"]), ir["index"] / ir["label"], None, OFFSCREEN,
            f"the program's start-up in instructions against {label}; no goal."),
        Row("Start-up against one label: wall", wall(start, "index"),
            "one label " + wall(start, "label"),
            bench.paired_ratio(start, "index", "label", "ms"), None, OFFSCREEN,
            "the same in wall time; no goal."),
        Row("Start-up on a real display (xcb): instructions", m_ir(ir_x["index"]),
            "floor there " + m_ir(ir_x["floor"]), ir_x["index"] / ir_x["floor"], 1.03, XVFB,
            "the program's start-up against the floor, both on an X server of the report's "
            "own, each the least of three runs under callgrind: only a real display shows what "
            "the pointer and the window system cost."),
        Row("Start-up on a real display (xcb): wall", wall(start_x, "index"),
            "floor there " + wall(start_x, "floor"),
            bench.paired_ratio(start_x, "index", "floor", "ms"), None, XVFB,
            "the same in wall time; no goal."),
    ]
