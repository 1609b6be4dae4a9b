"""Runs the probes beside their floors and prints the benchmark table with ratios and goals.

usage: report.py WORK BUILD RUNS
  WORK   the folder startup_probe --prepare filled, holding core.json and windows.json too
  BUILD  the benchmark build folder
  RUNS   rounds of each paired comparison of whole processes

Ratios between processes are medians of per-round ratios; the rounds run the probes forwards
and backwards in turn, so each pair is measured in both orders. Instruction counts come from
one run of each probe under callgrind and do not move with the machine's load.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

MB = 1024 * 1024


def run(command):
    """Wall time in ms and peak resident memory in MB of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{' '.join(command)} failed with status {status}")
    return {"ms": elapsed, "mb": usage.ru_maxrss * 1024 / MB}


def instructions(command):
    """Total instructions executed by one run, counted by callgrind."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + command,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(out) as counts:
            for line in counts:
                found = re.match(r"(summary|totals): (\d+)", line)
                if found:
                    return int(found.group(2))
    sys.exit(f"callgrind gave no total for {' '.join(command)}")


def paired(commands, runs):
    """Runs of each command, in rounds that go forwards and backwards in turn."""
    names = list(commands)
    for name in names:  # warms the caches; not counted
        run(commands[name])
    samples = {name: [] for name in names}
    for round_number in range(runs):
        for name in names if round_number % 2 == 0 else reversed(names):
            samples[name].append(run(commands[name]))
    return samples


def median(samples, name, field):
    return statistics.median(s[field] for s in samples[name])


def paired_ratio(samples, a, b, field):
    return statistics.median(x[field] / y[field] for x, y in zip(samples[a], samples[b]))


def medians(json_file):
    """The median of each benchmark's repetitions, by name."""
    with open(json_file) as results:
        runs = json.load(results)["benchmarks"]
    return {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}


def main():
    work, build, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    core = medians(os.path.join(work, "core.json"))
    windows = medians(os.path.join(work, "windows.json"))
    probe = os.path.join(build, "bench", "startup_probe")
    cap = os.path.join(work, "CAP.LMC")
    check = [os.path.join(build, "tools", "lmc", "lmc"), "check", cap]
    floor = [os.path.join(build, "bench", "check_floor"), cap]

    startup = {m: [probe, "--" + m] for m in ("index", "floor", "label")}
    start = paired(startup, runs)
    checks = paired({"check": check, "floor": floor}, runs)
    deals = os.path.join(work, "DEALS40.LMC")
    lmc = os.path.join(build, "tools", "lmc", "lmc")
    printing = paired({"print": [lmc, "print", deals, "--deals", "-o", os.path.join(work, "deals.pdf")],
                       "pbn": [lmc, "pbn", deals]}, runs)
    # The goal: at most three times lmc pbn's time, and a quarter of a second for the fonts.
    print_limit = 3 * median(printing, "pbn", "ms") + 250
    ir = {name: instructions(command) for name, command in startup.items()}
    ir["check"], ir["check floor"] = instructions(check), instructions(floor)

    us = lambda name: core[name]["real_time"]  # microseconds
    ms = lambda name: windows[name]["real_time"]  # milliseconds
    m_ir = lambda name: f"{ir[name] / 1e6:.1f} M Ir"
    walk = core["WalkWholeCourse"]
    check_mb = median(checks, "check", "mb")
    memory_limit = 2 * os.path.getsize(cap) / MB + 25
    # name, result, baseline, ratio, goal text, goal met (None: no goal)
    rows = [
        ("Start-up, 1000-title course: instructions", m_ir("index"), "floor " + m_ir("floor"),
         ir["index"] / ir["floor"], 1.03),
        ("Start-up to first paint: wall", f"{median(start, 'index', 'ms'):.1f} ms",
         f"floor {median(start, 'floor', 'ms'):.1f} ms",
         paired_ratio(start, "index", "floor", "ms"), 1.05),
        ("Peak memory at first paint", f"{median(start, 'index', 'mb'):.1f} MB",
         f"floor {median(start, 'floor', 'mb'):.1f} MB",
         paired_ratio(start, "index", "floor", "mb"), 1.05),
        ("Start-up against one label: instructions", m_ir("index"), "one label " + m_ir("label"),
         ir["index"] / ir["label"], None),
        ("Start-up against one label: wall", f"{median(start, 'index', 'ms'):.1f} ms",
         f"one label {median(start, 'label', 'ms'):.1f} ms",
         paired_ratio(start, "index", "label", "ms"), None),
        ("Quit from the lesson window (50 keys)", f"{us('QuitFromLessonWindow'):.0f} us",
         f"one QSaveFile write {us('SaveFileWrite'):.0f} us",
         us("QuitFromLessonWindow") / us("SaveFileWrite"), 2),
        ("lmc check, 16 MB course: instructions", m_ir("check"),
         "load + measure " + m_ir("check floor"), ir["check"] / ir["check floor"], 1.3),
        ("lmc check, 16 MB course: wall", f"{median(checks, 'check', 'ms'):.0f} ms",
         f"load + measure {median(checks, 'floor', 'ms'):.0f} ms",
         paired_ratio(checks, "check", "floor", "ms"), 1.3),
        ("lmc check, 16 MB course: peak memory", f"{check_mb:.1f} MB",
         f"2 x file + 25 MB = {memory_limit:.1f} MB", check_mb / memory_limit, 1),
        ("lmc print, 40 deals at 4 a page: wall", f"{median(printing, 'print', 'ms'):.0f} ms",
         f"3 x pbn {median(printing, 'pbn', 'ms'):.0f} ms + 250 ms",
         median(printing, "print", "ms") / print_limit, 1),
        ("Glossary of 10 000 lines, open to paint", f"{ms('GlossaryWindow'):.2f} ms",
         f"item per line {ms('GlossaryItemPerLine'):.2f} ms",
         ms("GlossaryWindow") / ms("GlossaryItemPerLine"), 0.6),
        ("LoadCourse at the limits", f"{us('LoadCourseAtLimits'):.0f} us",
         f"read + split {us('ReadAndSplitLines'):.0f} us",
         us("LoadCourseAtLimits") / us("ReadAndSplitLines"), 1.5),
        ("Whole-course walk", f"{us('WalkWholeCourse'):.0f} us",
         f"{walk['steps']:.0f} steps, {walk['per_step_us'] * 1e6:.2f} us/step", None,
         ("< 16 ms", us("WalkWholeCourse") < 16000)),
    ]
    print(f"{'benchmark':42} {'result':>11}  {'baseline':36} {'ratio':>5}  {'goal':8} met")
    for name, result, baseline, ratio, goal in rows:
        if isinstance(goal, tuple):
            goal_text, met = goal
        else:
            goal_text, met = ("", None) if goal is None else (f"<= {goal}", ratio <= goal)
        ratio_text = "" if ratio is None else f"{ratio:.2f}"
        met_text = "" if met is None else ("yes" if met else "NO")
        print(f"{name:42} {result:>11}  {baseline:36} {ratio_text:>5}  {goal_text:8} {met_text}")


if __name__ == "__main__":
    main()
