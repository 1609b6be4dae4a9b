"""Runs the probes beside their floors, prints the benchmark table with ratios and goals, and
writes it with what each row compares to bench/REPORT.md, whose table the README shows.

usage: report.py WORK BUILD RUNS
  WORK   the folder startup_probe --prepare filled, holding core.json and windows.json too
  BUILD  the benchmark build folder
  RUNS   rounds of each paired comparison of whole processes

The rows come from the modules in bench/rows/, in the order of their file names: each has a
function rows(bench) that returns a list of Row, measured with the helpers of Bench. A new
figure is a new module there (or a row in the module of its subject).

Ratios between processes are medians of per-round ratios; the rounds run the probes forwards
and backwards in turn, so each pair is measured in both orders. Instruction counts come from
one run of each probe under callgrind and do not move with the machine's load.
"""
import atexit
import datetime
import glob
import importlib.util
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from typing import Optional, Union

MB = 1024 * 1024


# Where a row's program draws, for its display column.
OFFSCREEN = "offscreen"
XVFB = "Xvfb, xcb"
NO_WINDOW = "no window"


@dataclass
class Row:
    """One line of the table. goal: a ratio the result must not exceed, or (text, met) for a
    goal that is not a ratio, or None for a figure shown without one. display: where the
    program draws (OFFSCREEN, XVFB, NO_WINDOW); compares: what the result and the baseline
    are, for the report's list."""
    name: str
    result: str
    baseline: str
    ratio: Optional[float]
    goal: Union[None, float, tuple]
    display: str = NO_WINDOW
    compares: str = ""


class Bench:
    def __init__(self, work, build, runs):
        self.work, self.build, self.runs = work, build, runs
        self.core = self._medians("core.json")
        self.windows = self._medians("windows.json")
        self._display = None

    def path(self, *parts):
        """A file of the benchmark build."""
        return os.path.join(self.build, *parts)

    def _medians(self, name):
        """The median of each benchmark's repetitions, by name."""
        with open(os.path.join(self.work, name)) as results:
            runs = json.load(results)["benchmarks"]
        return {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}

    def us(self, name):
        """A core benchmark's median, in microseconds."""
        return self.core[name]["real_time"]

    def ms(self, name):
        """A window benchmark's median, in milliseconds."""
        return self.windows[name]["real_time"]

    @staticmethod
    def run(command, env=None):
        """Wall time in ms and peak resident memory in MB of one run."""
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   env=env)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = (time.perf_counter() - start) * 1000
        if status != 0:
            sys.exit(f"{' '.join(command)} failed with status {status}")
        return {"ms": elapsed, "mb": usage.ru_maxrss * 1024 / MB}

    @staticmethod
    def instructions(command, env=None):
        """Total instructions executed by one run, counted by callgrind: a program that hands
        its work to another of the build by exec (lmc to lmc-draw) is counted up to the exec
        and after; the system's programs it may start (a session bus) are not followed."""
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "callgrind.out")  # one file a process: out.PID
            subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=yes",
                            "--trace-children-skip=/usr/*,/bin/*", "--dump-before=execv",
                            f"--callgrind-out-file={out}.%p"] + command,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, env=env)
            total = None
            for part in glob.glob(out + "*"):
                with open(part) as counts:
                    for line in counts:
                        found = re.match(r"(summary|totals): (\d+)", line)
                        if found:
                            total = (total or 0) + int(found.group(2))
                            break
            if total is not None:
                return total
        sys.exit(f"callgrind gave no total for {' '.join(command)}")

    def paired(self, commands, env=None):
        """Runs of each command, in rounds that go forwards and backwards in turn."""
        names = list(commands)
        for name in names:  # warms the caches; not counted
            self.run(commands[name], env)
        samples = {name: [] for name in names}
        for round_number in range(self.runs):
            for name in names if round_number % 2 == 0 else reversed(names):
                samples[name].append(self.run(commands[name], env))
        return samples

    @staticmethod
    def median(samples, name, field):
        return statistics.median(s[field] for s in samples[name])

    @staticmethod
    def paired_ratio(samples, a, b, field):
        return statistics.median(x[field] / y[field] for x, y in zip(samples[a], samples[b]))

    def real_display(self):
        """The environment of a program on a real X display: an Xvfb server of its own, started
        once, with the xcb platform. No session bus: a Qt program would otherwise start one."""
        if self._display is None:
            read, write = os.pipe()
            server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                       "1280x1024x24", "-nolisten", "tcp"],
                                      pass_fds=[write], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            os.close(write)
            number = b""
            while not number.endswith(b"\n"):  # the number and its line end come apart
                piece = os.read(read, 16)
                if not piece:
                    sys.exit("Xvfb did not start")
                number += piece
            os.close(read)
            atexit.register(server.terminate)
            self._display = dict(os.environ, DISPLAY=":" + number.decode().strip(),
                                 QT_QPA_PLATFORM="xcb",
                                 DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        return self._display


def load_rows(bench):
    rows = []
    for module_file in sorted(glob.glob(os.path.join(os.path.dirname(__file__), "rows", "*.py"))):
        found = importlib.util.spec_from_file_location(os.path.basename(module_file)[:-3],
                                                       module_file)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        rows += module.rows(bench)
    return rows


TABLE_START = "<!-- the benchmark table, written by bench/report.py -->"
TABLE_END = "<!-- end of the benchmark table -->"
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def cells(row):
    """The row's cells: name, result, baseline, ratio, goal, met, display."""
    if isinstance(row.goal, tuple):
        goal_text, met = row.goal
    else:
        goal_text, met = ("", None) if row.goal is None else (f"<= {row.goal}",
                                                              row.ratio <= row.goal)
    ratio_text = "" if row.ratio is None else f"{row.ratio:.2f}"
    met_text = "" if met is None else ("yes" if met else "NO")
    return [row.name, row.result, row.baseline, ratio_text, goal_text, met_text, row.display]


def markdown_table(rows):
    """The table as the report and the README hold it, between its two markers."""
    lines = [TABLE_START,
             "| benchmark | result | baseline | ratio | goal | met | display |",
             "|---|--:|---|--:|---|---|---|"]
    lines += ["| " + " | ".join(c.replace("|", "\\|") for c in cells(row)) + " |"
              for row in rows]
    return "\n".join(lines + [TABLE_END])


def machine():
    """The processor's model and count, as this run saw them."""
    model = "unknown processor"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{os.cpu_count()} cores, {model}"


def commit():
    found = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%h %cs"],
                           capture_output=True, text=True)
    return found.stdout.strip() or "a tree outside git"


def few(runs):
    """What fewer rounds than bench/run.sh's default mean for the figures."""
    if runs >= 30:
        return ""
    return (" (fewer than the default 30, to spare the other work on the machine: a wall "
            "ratio is then the median of few rounds, and moves more from run to run)")


def write_report(rows, runs, path):
    today = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    with open(path, "w") as report:
        report.write(f"""# Benchmark report

Written by `bench/run.sh {runs}` on {today}, from commit {commit()}, on {machine()}, shared
with other work while it ran. Whole processes ran in {runs} round{"" if runs == 1 else "s"}{few(runs)},
forwards and backwards in turn; a ratio between processes is the median of the per-round ratios. Instruction counts come
from one run under callgrind (the least of three where the row says so) and do not move with
the machine's load; wall times and sync times do, by several percent and by several times. The
benchmarks inside one process ran five repetitions in random interleaving. The program's own
runs have a settings file naming a course at the format's limits (1000 titles) and a student's
record of 10 000 judgements of it, as a user who has worked through a course has.

{markdown_table(rows)}

## What each row compares

""")
        for row in rows:
            report.write(f"- **{row.name}** ({row.display}): {row.compares}\n")


def main():
    sys.modules.setdefault("report", sys.modules[__name__])  # for the row modules' imports
    bench = Bench(sys.argv[1], sys.argv[2], int(sys.argv[3]))
    rows = load_rows(bench)
    print(f"{'benchmark':46} {'result':>13}  {'baseline':38} {'ratio':>5}  {'goal':8} met  display")
    for row in rows:
        name, result, baseline, ratio, goal, met, display = cells(row)
        print(f"{name:46} {result:>13}  {baseline:38} {ratio:>5}  {goal:8} {met:3}  {display}")
    report = os.path.join(SOURCE, "bench", "REPORT.md")
    write_report(rows, int(sys.argv[3]), report)
    copy_table_to_readme(rows)
    print(f"written: {os.path.normpath(report)}, and its table into README.md")


def copy_table_to_readme(rows):
    """The README shows the report's table: replaced whole between its markers."""
    readme = os.path.join(SOURCE, "README.md")
    with open(readme) as text:
        content = text.read()
    start, end = content.find(TABLE_START), content.find(TABLE_END)
    if start < 0 or end < start:
        sys.exit("README.md has no benchmark table between its markers")
    content = content[:start] + markdown_table(rows) + content[end + len(TABLE_END):]
    with open(readme, "w") as text:
        text.write(content)


if __name__ == "__main__":
    main()
