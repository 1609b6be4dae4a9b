"""A lesson step with a screen reader listening against the same step without one, in
instructions per step: the lesson window on a real X display (Xvfb, xcb) steps through the
sample course, once with the accessibility bus of its own session and a listener registered
for every object and window event there (what a screen reader registers for, so the toolkit
sends all its signals), once with no bus, the student's record open in both. Each side's
start-up is taken away by a run of no steps, so the figure is the steps' own."""
import os
import subprocess

from report import XVFB, Row

STEPS = 50
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
LISTENER = """
import pyatspi, sys
pyatspi.Registry.registerEventListener(lambda event: None, "object:", "window:", "focus:")
print("listening", flush=True)
pyatspi.Registry.start()
"""


class Listening:
    """A session bus, the accessibility bus and a listener on it, stopped in reverse."""

    def __init__(self, display):
        self.env = dict(display)
        self.stops = []

    def __enter__(self):
        started = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                                  "--print-pid=1"], env=self.env, capture_output=True,
                                 text=True, check=True, timeout=30)
        address, pid = started.stdout.split()
        self.stops.append(lambda: os.kill(int(pid), 15))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.stops.append(launcher.terminate)
        listener = subprocess.Popen(["/usr/bin/python3", "-c", LISTENER], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                    text=True)
        self.stops.append(listener.terminate)
        if listener.stdout.readline().strip() != "listening":
            raise SystemExit("the accessibility listener did not start")
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        return self

    def __exit__(self, *_):
        for stop in reversed(self.stops):
            stop()


def rows(bench):
    course = os.path.join(os.path.dirname(__file__), "..", "..", "courses", "L1START.lmc")
    probe = lambda steps: [bench.path("bench", "step_probe"), course, str(steps)]
    display = bench.real_display()
    alone = {n: bench.instructions(probe(n), display) for n in (0, STEPS)}
    with Listening(display) as listening:
        heard = {n: bench.instructions(probe(n), listening.env) for n in (0, STEPS)}
    per_step = lambda counts: (counts[STEPS] - counts[0]) / STEPS
    m_ir = lambda count: f"{count / 1e6:.2f} M Ir"
    return [
        Row("A lesson step, a screen reader listening", m_ir(per_step(heard)) + "/step",
            "none " + m_ir(per_step(alone)) + "/step", per_step(heard) / per_step(alone), 1.2,
            XVFB,
            "the lesson window stepping through the sample course, the student's record open, "
            "with a listener registered for every accessibility event on a bus of its own, "
            "against the same steps with no bus, in instructions per step (a run of no steps "
            "taken away from each)."),
    ]
