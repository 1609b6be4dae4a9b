"""A student's record of a million judgements (the record probe's own writer): the index window
stays ready for input while the record is read, shows the marks within a second and costs no
more than 60 MB above an empty record; lmc record streams it in as little; and one typed answer
of 200 MB costs nothing until it is shown."""
import json
import os
import subprocess

from report import OFFSCREEN, Row

LIMIT_MB = 60


def probe(bench, folder):
    """The window's figures for the record in `folder`: the median of a few runs."""
    runs = []
    for _ in range(5):
        out = subprocess.run([bench.path("bench", "record_probe"), "--window", folder],
                             capture_output=True, text=True, check=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        runs.append(json.loads(out.stdout.strip().splitlines()[-1]))
    return {key: sorted(r[key] for r in runs)[len(runs) // 2] for key in runs[0]}


def rows(bench):
    folders = {}
    for name, count, huge in (("empty", 0, 0), ("million", 1000000, 0), ("huge", 1000, 200)):
        folders[name] = os.path.join(bench.work, f"record-{name}")
        arguments = [bench.path("bench", "record_probe"), "--make", folders[name], str(count)]
        subprocess.run(arguments + ([str(huge)] if huge else []), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = {name: probe(bench, folder) for name, folder in folders.items()}
    lmc = bench.path("tools", "lmc", "lmc")
    reading = {name: bench.run([lmc, "record"], dict(os.environ, XDG_DATA_HOME=os.path.join(
        folder, "data")))["mb"] for name, folder in folders.items()}
    above = lambda figures, name: figures[name] - figures["empty"]
    million, empty = window["million"], window["empty"]
    return [
        Row("Record of 10^6 judgements: longest the index waits to take input",
            f"{million['gap_ms']:.0f} ms", "100 ms", million["gap_ms"] / 100, 1, OFFSCREEN,
            "the longest gap between 5 ms ticks of the window's thread, from start-up to the marks"),
        Row("Record of 10^6 judgements: marks shown", f"{million['marks_ms']:.0f} ms",
            f"1 s (empty record: {empty['marks_ms']:.0f} ms)", million["marks_ms"] / 1000, 1,
            OFFSCREEN, "from start-up to the marks' signal"),
        Row("Record of 10^6 judgements: window's memory above an empty record",
            f"{above({n: w['peak_mb'] for n, w in window.items()}, 'million'):.1f} MB",
            f"{LIMIT_MB} MB", above({n: w["peak_mb"] for n, w in window.items()}, "million") / LIMIT_MB,
            1, OFFSCREEN, "peak resident memory, less the same with an empty record"),
        Row("Record of 10^6 judgements: lmc record's memory above an empty record",
            f"{above(reading, 'million'):.1f} MB", f"{LIMIT_MB} MB",
            above(reading, "million") / LIMIT_MB, 1, compares="peak resident memory"),
        Row("One typed answer of 200 MB: window's memory above an empty record",
            f"{above({n: w['peak_mb'] for n, w in window.items()}, 'huge'):.1f} MB",
            f"{LIMIT_MB} MB", above({n: w["peak_mb"] for n, w in window.items()}, "huge") / LIMIT_MB,
            1, OFFSCREEN, "peak resident memory"),
        Row("One typed answer of 200 MB: lmc record's memory above an empty record",
            f"{above(reading, 'huge'):.1f} MB", f"{LIMIT_MB} MB", above(reading, "huge") / LIMIT_MB,
            1, compares="peak resident memory"),
    ]
