"""Runs the start-up probes and prints the benchmark table with ratios and goals."""
import json
import os
import statistics
import subprocess
import sys
import time


def run_probe(probe, mode):
    """Wall time in ms and peak resident memory in MB of one probe run."""
    start = time.perf_counter()
    process = subprocess.Popen([probe, mode], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{probe} {mode} failed with status {status}")
    return elapsed, usage.ru_maxrss / 1024


def main():
    core_file, probe, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    core = {b["name"]: b for b in json.load(open(core_file))["benchmarks"]}
    us = lambda name: core[name]["real_time"]  # microseconds

    samples = {"--index": [], "--empty": [], "--label": []}
    for _ in range(runs):  # interleaved, so both see the same machine
        for mode in samples:
            samples[mode].append(run_probe(probe, mode))
    startup = {m: statistics.median(t for t, _ in s) for m, s in samples.items()}
    memory = {m: max(r for _, r in s) for m, s in samples.items()}

    walk = core["WalkWholeCourse"]
    rows = [
        ("LoadCourse at the limits", f"{us('LoadCourseAtLimits'):.0f} us",
         f"read + split {us('ReadAndSplitLines'):.0f} us",
         us("LoadCourseAtLimits") / us("ReadAndSplitLines"), "ratio <= 3"),
        ("Whole-course walk", f"{us('WalkWholeCourse'):.0f} us",
         f"{walk['steps']:.0f} steps, {walk['per_step_us'] * 1e6:.2f} us/step", None, "< 16000 us"),
        ("ReadSettings + both WriteSettings", f"{us('SettingsReadAndBothWrites'):.0f} us",
         "50 foreign keys", None, "-"),
        ("Glossary of 5000 entries", f"{us('GlossaryOf5000Entries'):.0f} us", "", None, "-"),
        ("Start-up to first paint", f"{startup['--index']:.1f} ms",
         f"empty window {startup['--empty']:.1f} ms", startup["--index"] / startup["--empty"],
         "ratio <= 1.15"),
        ("Peak resident memory", f"{memory['--index']:.1f} MB",
         f"empty window {memory['--empty']:.1f} MB", memory["--index"] / memory["--empty"],
         "ratio <= 1.2"),
        ("Start-up against a window with text", f"{startup['--index']:.1f} ms",
         f"one label {startup['--label']:.1f} ms", startup["--index"] / startup["--label"], "-"),
        ("Memory against a window with text", f"{memory['--index']:.1f} MB",
         f"one label {memory['--label']:.1f} MB", memory["--index"] / memory["--label"], "-"),
    ]
    goals = {
        "LoadCourse at the limits": lambda r: r <= 3,
        "Whole-course walk": lambda _: us("WalkWholeCourse") < 16000,
        "Start-up to first paint": lambda r: r <= 1.15,
        "Peak resident memory": lambda r: r <= 1.2,
    }
    print(f"{'benchmark':36} {'result':>12}  {'baseline':36} {'ratio':>6}  {'goal':14} met")
    for name, result, baseline, ratio, goal in rows:
        met = goals[name](ratio) if name in goals else None
        print(f"{name:36} {result:>12}  {baseline:36} "
              f"{'' if ratio is None else f'{ratio:.2f}':>6}  {goal:14} "
              f"{'' if met is None else ('yes' if met else 'NO')}")


if __name__ == "__main__":
    main()
