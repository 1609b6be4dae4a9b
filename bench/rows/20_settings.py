"""The settings written by a quit: its time against one QSaveFile write of the same file and
the folder's sync after it, the floor of a save that survives a power cut (also
with an empty lock file left behind by a killed program), and the syncs of a whole program's
quit with the student's record open, counted with strace: the settings file's and its folder's,
none of the lock file, and the record's own at its close, which syncs only what the run wrote.
The times are those of two syncs, which other programs writing to the same disk stretch by
several times from run to run: the goal of twice the floor says that nothing is waited for (a
stale lock cost 12 s); the sync count is the steady figure."""
import os
import re
import subprocess
import tempfile

from report import NO_WINDOW, OFFSCREEN, Row

SYNC_CALLS = "trace=fsync,fdatasync,sync,syncfs,sync_file_range,msync"


def syncs(bench, mode):
    """The sync calls of the program's quit (startup_probe MODE), each with the path of what it
    synced: those from the settings' write on, the first thing a quit does."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "strace.log")
        subprocess.run(["strace", "-f", "-y", "-o", log, "-e", SYNC_CALLS,
                        bench.path("bench", "startup_probe"), mode],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(log) as lines:
            calls = [m.groups() for m in (re.match(r"\d+\s+(\w+)\(\d+<([^>]*)>", line)
                                          for line in lines) if m]
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "lumetrix")
    first = next((n for n, (_, path) in enumerate(calls) if path.startswith(settings)), len(calls))
    return calls[first:], settings


def sync_row(bench, mode, name, compares):
    calls, settings = syncs(bench, mode)
    ours = [path for _, path in calls if path.startswith(settings)]
    on_lock = sum(path.endswith(".lock") for path in ours)
    on_folder = sum(os.path.isdir(path) for path in ours)
    on_file = len(ours) - on_lock - on_folder
    record = len(calls) - len(ours)
    return Row(name, f"{len(calls)}: {on_file} file, {on_folder} folder, {record} record",
               "settings: 2, the file's and the folder's", len(ours) / 2,
               ("settings 2, lock 0", on_file == 1 and on_folder == 1 and on_lock == 0),
               OFFSCREEN, compares)


def rows(bench):
    us = bench.us
    settings_write = ("the settings' write of a quit from the lesson window (both windows' keys "
                      "in one locked write) on a settings file with 50 keys of other programs")
    floor = "one QSaveFile write of that file and its folder's sync"
    return [
        Row("Quit from the lesson window (50 keys)", f"{us('QuitFromLessonWindow'):.0f} us",
            f"QSaveFile + folder sync {us('SaveFileWrite'):.0f} us",
            us("QuitFromLessonWindow") / us("SaveFileWrite"), 2, NO_WINDOW,
            f"{settings_write}, against {floor}, the floor of a save that survives a power cut; "
            "the settings alone (bench_core), no record."),
        Row("Quit with an empty leftover lock file", f"{us('QuitWithEmptyLeftoverLock'):.0f} us",
            f"QSaveFile + folder sync {us('SaveFileWrite'):.0f} us",
            us("QuitWithEmptyLeftoverLock") / us("SaveFileWrite"), 2, NO_WINDOW,
            "the same write with an empty lock file left behind by a killed program, against "
            "the same floor."),
        sync_row(bench, "--quit", "Syncs in a quit, record open (strace)",
                 "the sync calls of the program's quit from the index window once the record "
                 "is open, nothing answered in the run: the settings file's and its folder's "
                 "(the ratio counts those two against their floor of two), none of the lock "
                 "file, and the record's at its close, which syncs only what the run wrote."),
        sync_row(bench, "--quit-answered", "Syncs in a quit after an answer (strace)",
                 "the same after one answer was kept in the record: the settings' two, and the "
                 "record's write-ahead log and file as its close checkpoints the answer."),
    ]
