"""The settings written by a quit: its time against one QSaveFile write of the same file and
the folder's sync after it, the floor of a save that survives a power cut (also
with an empty lock file left behind by a killed program), and its syncs, counted with strace in
a whole program's quit: the file's and the folder's, and none of the lock file. The times are
those of two syncs, which other programs writing to the same disk stretch by several times from
run to run: the goal of twice the floor says that nothing is waited for (a stale lock cost 12 s);
the sync count is the steady figure."""
import os
import re
import subprocess
import tempfile

from report import Row

SYNC_CALLS = "trace=fsync,fdatasync,sync,syncfs,sync_file_range,msync"


def syncs(bench):
    """The sync calls of one quit of the program, each with the path of what it synced."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "strace.log")
        subprocess.run(["strace", "-f", "-y", "-o", log, "-e", SYNC_CALLS,
                        bench.path("bench", "startup_probe"), "--quit"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(log) as lines:
            return [m.groups() for m in (re.match(r"\d+\s+(\w+)\(\d+<([^>]*)>", line)
                                         for line in lines) if m]


def rows(bench):
    calls = syncs(bench)
    on_lock = sum(path.endswith(".lock") for _, path in calls)
    on_folder = sum(os.path.isdir(path) for _, path in calls)
    on_file = len(calls) - on_lock - on_folder
    us = bench.us
    return [
        Row("Quit from the lesson window (50 keys)", f"{us('QuitFromLessonWindow'):.0f} us",
            f"QSaveFile + folder sync {us('SaveFileWrite'):.0f} us",
            us("QuitFromLessonWindow") / us("SaveFileWrite"), 2),
        Row("Quit with an empty leftover lock file", f"{us('QuitWithEmptyLeftoverLock'):.0f} us",
            f"QSaveFile + folder sync {us('SaveFileWrite'):.0f} us",
            us("QuitWithEmptyLeftoverLock") / us("SaveFileWrite"), 2),
        Row("Syncs in a quit (strace)", f"{len(calls)}: {on_file} file, {on_folder} folder",
            "floor 2: the file's, the folder's", len(calls) / 2,
            (f"2, lock 0", len(calls) == 2 and on_file == 1 and on_lock == 0)),
    ]
