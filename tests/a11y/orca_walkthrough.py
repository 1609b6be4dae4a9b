"""A blind student's lesson with the Orca screen reader, keyboard only.

Starts its own X server (Xvfb) with a window manager (openbox), session bus and AT-SPI bus,
then Orca from Debian's package with a settings folder of its own and speech turned off, and
the tutor, which turns its accessibility on because a screen reader is running. Every key goes
through the X server (xdotool), as a student's would; every expectation is an utterance in
Orca's debug log ("SPEECH OUTPUT" lines), which is what the student would hear. Orca runs as
a copy of its launcher under a process name of its own, so it never meets another Orca on the
machine (the launcher ends or replaces Orcas by their name). Stops every process it started by
its id.

usage: orca_walkthrough.py LUMETRIX COURSES_FOLDER
Exits 0 when the walk-through passes, 1 when it fails, 77 (skipped) when Orca cannot start on
this machine.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import walkthrough
from walkthrough import Failure, Skip, Stack, stop_child

SKIPPED = 77
BUDGET = 200  # seconds for the whole walk-through, well inside the test's timeout
ORCA = "/usr/bin/orca"
COURSE = "L1START.lmc"
# A course whose question takes other answers than the best, beside the sample course.
GRADES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "GRADES.LMC")
WAIT = 25  # seconds for one utterance: generous, for a machine busy with other tests
# The index window at a glance, with the sample course loaded, up to its selected lesson.
GLANCE = ("Course L1START - Lumetrix Essentials: A First Course in Bridge, 5 lessons. "
          "Lesson 1 selected: ")


def log(message):
    print("%5.1f s  %s" % (time.monotonic() - walkthrough.STARTED, message), flush=True)


class OrcaStack(Stack):
    """The stack of the AT-SPI walk-through, with a window manager and Orca."""

    def start(self):
        missing = [tool for tool in ("openbox", "xdotool") if not shutil.which(tool)]
        if not os.access(ORCA, os.X_OK):
            missing.append(ORCA)
        if missing:
            raise Skip("missing " + ", ".join(missing) + " (openbox, xdotool, orca)")
        super().start()
        self.start_window_manager()
        self.start_orca()

    def start_window_manager(self):
        openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.stops.append(lambda: stop_child(openbox))

    def start_orca(self):
        home = os.path.join(self.folder, "home")
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs)
        # Speech on, with no speech server to send it to: Orca logs every utterance and says
        # none aloud (the factory named does not exist, and there is no other to fall back on).
        profile = {"profile": ["Default", "default"], "enableSpeech": True,
                   "speechServerFactory": "no_speech_here", "speechServerInfo": None,
                   "enableBraille": False}
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump({"general": profile, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": profile}}, settings)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
            customizations.write("from orca import settings\nsettings.speechFactoryModules = []\n")
        # Its own name: the launcher renames its process "orca" and refuses to start (or ends
        # the other) when it finds another process of its name.
        name = "orca%d" % (os.getpid() % 10**8)
        launcher = os.path.join(self.folder, name)
        text = open(ORCA).read()
        text = text.replace("setProcessName('orca')", "setProcessName(%r)" % name)
        text = text.replace("-x orca", "-x " + name)
        # Its debug log written line by line, so that the test hears each utterance at once.
        text = text.replace("open(args.debug_file, 'w')", "open(args.debug_file, 'w', 1)")
        with open(launcher, "w") as copy:
            copy.write(text)
        os.chmod(launcher, 0o755)
        env = dict(self.env)
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"),
                    "XDG_DATA_HOME": os.path.join(home, "data"),
                    "XDG_CACHE_HOME": os.path.join(home, "cache"),
                    "GSETTINGS_BACKEND": "memory"})
        self.orca_log = os.path.join(self.folder, "orca.log")
        self.orca_output = open(os.path.join(self.folder, "orca.out"), "w+")
        self.orca = subprocess.Popen(
            [launcher, "--user-prefs=" + prefs, "--debug-file=" + self.orca_log],
            env=env, stdout=self.orca_output, stderr=self.orca_output)
        self.stops.append(lambda: stop_child(self.orca))
        self.heard_upto = 0
        try:
            self.hear("Screen reader on", seconds=60, what="Orca started")
        except Failure:
            self.orca_output.seek(0)
            raise Skip("Orca did not start (it %s): %s" % (
                "runs" if self.orca.poll() is None else "ended", self.orca_output.read()[-800:]))

    def run_program(self, program):
        """The program as a student starts it: its accessibility on because Orca runs."""
        env = dict(self.env)
        env.update({"QT_QPA_PLATFORM": "xcb",
                    "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
                    "XDG_DATA_HOME": os.path.join(self.folder, "data")})
        # In a sanitizer build: Qt's own leak of a key event waiting for Orca at the quit.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi-leaks.supp")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"),
                                                      "suppressions=" + suppressions]))
        self.log = open(os.path.join(self.folder, "program.log"), "w+")
        self.program = subprocess.Popen([program], cwd=os.path.join(self.folder, "courses"),
                                        env=env, stdout=self.log, stderr=self.log)
        self.stops.append(lambda: stop_child(self.program))

    def utterances(self):
        """Everything Orca said so far, in order."""
        try:
            with open(self.orca_log, errors="replace") as record:
                text = record.read()
        except FileNotFoundError:
            return []
        # A line break in an utterance continues the log line under its timestamp.
        text = text.replace("\n" + " " * 18, "\n")
        return re.findall(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{", text, re.DOTALL)

    def hear(self, words, seconds=WAIT, what=None):
        """Waits for an utterance, said after the last one heard, holding `words`; the
        utterances after it are the next to look at."""
        deadline = time.monotonic() + seconds
        while True:
            said = self.utterances()
            for index in range(self.heard_upto, len(said)):
                if words in said[index]:
                    self.heard_upto = index + 1
                    log("heard %s: %r" % (what or words, said[index][:100]))
                    return said[index]
            if time.monotonic() > deadline:
                recent = said[self.heard_upto:][-12:]
                raise Failure("Orca did not say %r (%s); it said since: %r"
                              % (words, what or "", recent))
            time.sleep(0.1)

    def settle(self, quiet=0.4, seconds=WAIT):
        """Waits until Orca has gone quiet (its log has not grown for `quiet` seconds), as a
        student waits for the speech to end: Orca that is still busy with earlier events
        judges later ones by the state it finds then, and passes over some."""
        deadline, size, since = time.monotonic() + seconds, -1, time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.orca_log)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            time.sleep(0.05)

    def keys(self, *keys):
        for key in keys:
            self.settle()
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env,
                           check=True, timeout=15)
            log("key " + key)

    def type(self, text):
        self.settle()
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True,
                       timeout=15)
        log("typed " + text)


def hand_heard(said, seat):
    """Whether `said` is a hand told after its seat, its four suits in order."""
    suits = [part.split(" ")[0] for part in said[len(seat) + 2:].split(", ")]
    return said.startswith(seat + ": ") and suits[:4] == ["spades", "hearts", "diamonds", "clubs"]


def quit_program(stack):
    stack.keys("alt+q")
    try:
        stack.program.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not quit")
    if stack.program.returncode != 0:
        raise Failure("the program ended with %d" % stack.program.returncode)
    log("the program quit")


def load_course(stack, course=COURSE, told="Course loaded: L1START - "):
    stack.keys("alt+l")
    stack.hear("File name", what="the file dialog")
    stack.type(course)
    stack.keys("Return")
    stack.hear(told, what="the course loaded")


def lesson_change_and_course_end(stack):
    """A lesson change in the open window, both ways, told with its page; an Enter during the
    title's flash told and not taken; the last lesson to the course's end: the score, then the
    end, and the end once."""
    stack.keys("alt+b")
    stack.hear("Lesson: Responding to Partner.", what="the lesson before, after Go Back")
    stack.type("3nt")
    stack.keys("Return")
    stack.hear("Right. Ten points opposite", what="its question answered")
    stack.keys("Return")
    stack.hear("You answered all the questions in this lesson correctly", what="its score")
    stack.keys("Return", "Return")
    stack.hear("One moment", what="an Enter during the title's flash")
    said = stack.hear("Lesson: Playing the Hand.", what="the last lesson again, in the window")
    if "South opens 1NT" not in said:
        raise Failure("the lesson's title is not told with its page: %r" % said)
    stack.settle()
    if any("declarer's left makes" in said for said in stack.utterances()[stack.heard_upto:]):
        raise Failure("the Enter pressed during the flash was taken after it")
    # The last lesson's pages, the answers typed at its questions, then the course's end.
    for answer in (None, "west", None, "7", None, None, None, "yes", None, None):
        if answer:
            stack.hear("?", what="a question")
            stack.type(answer)
        stack.keys("Return")
    stack.hear("out of 3 questions correctly", what="the course's last score")
    stack.keys("Return")
    stack.hear("End of this course. Return to Index.", what="the course's end")
    stack.keys("Return", "Return")
    stack.hear("End of this course. Return to Index.", what="the course's end again")
    if any("alert" in said for said in stack.utterances()[stack.heard_upto - 3:]):
        raise Failure("the end is told again as %r" % stack.utterances()[stack.heard_upto - 3:])


def walk(stack, program, courses):
    # The course through the file dialog, twice, with a restart between.
    stack.run_program(program)
    stack.hear("Lesson Index", seconds=60, what="the index window")
    load_course(stack)
    quit_program(stack)
    stack.run_program(program)
    stack.hear("Lesson Index", seconds=60, what="the index window again")
    # The course the settings name, loaded at the start, told at a glance with the list.
    stack.hear(GLANCE + "The Deck, Tricks and Trumps.", what="the index at a glance at the start")
    load_course(stack)

    # Lesson 1: each step says what it added, without the student asking; the picture in the
    # course's words, after the page's text.
    stack.keys("Return")
    said = stack.hear("Bridge is a game for four players", what="the first page")
    picture = "Picture: " + walkthrough.described_picture(os.path.join(courses, COURSE),
                                                          "TABLE.BMP")
    if not said.rstrip(". ").endswith(picture.rstrip(".")):
        raise Failure("the first page does not end with its picture: %r" % said)
    # The first Tab into the empty answer box is told, and Enter there continues: the question
    # comes with the focus in the box already, and is told by the page.
    stack.keys("Tab")
    stack.hear("Enter Answers: text", what="the answer box reached by Tab")
    stack.keys("Return")
    stack.hear("How many cards does each player hold?", what="the question")
    stack.type("13")
    stack.keys("Return")
    stack.hear("Right. The 52 cards", what="the feedback of a right answer")
    stack.keys("Return")
    stack.hear("There are four suits", what="the next page")
    stack.keys("Return")
    stack.hear("Must you play a heart", what="the next question")
    stack.type("no")
    stack.keys("Return")
    stack.hear("Not right: you answered NO. A: Yes", what="the feedback of a wrong answer")
    stack.keys("alt+b")
    stack.hear("There are four suits", what="the page before, after Go Back")

    # The glossary: an entry whole, the term with its explanation.
    stack.keys("alt+g")
    said = stack.hear("Above the line", what="the glossary's selected entry")
    if "score sheet" not in said:
        raise Failure("the entry is not told whole: %r" % said)
    stack.keys("Down")
    stack.hear("Auction: the bidding, in which the four players call in turn until a contract "
               "is reached or all four pass.", what="the next entry")
    stack.keys("alt+r")
    stack.hear("There are four suits", what="the lesson again, after Resume")
    # An empty reading says so; the glossary, brought back, tells its selected entry; its Resume
    # comes back to the page, not to the reading left with the focus.
    stack.keys("alt+n")
    stack.hear("No hand shown at North label", what="an empty hand")
    stack.keys("alt+g")
    stack.hear("Auction: the bidding", what="the glossary's selected entry, brought back")
    stack.keys("alt+r")
    stack.hear("There are four suits", what="the page again, after Resume")

    # Lesson 5: each hand with its seat, the auction in call order. The index at a glance first,
    # with the progress and what is due, said once: not again as the arrows move.
    stack.keys("alt+i")
    stack.hear("Lesson Index", what="the index window, after Index")
    said = stack.hear(GLANCE + "The Deck, Tricks and Trumps, ", what="the index at a glance")
    if not re.search(r"questions? right.* questions? due for review\.$", said):
        raise Failure("the index's glance tells no progress or review: %r" % said)
    stack.keys("Down", "Down", "Down", "Down")
    stack.hear("Playing the Hand", what="the fifth lesson in the list")
    if any("Course " in said for said in stack.utterances()[stack.heard_upto - 4:]):
        raise Failure("the arrows repeat the glance: %r" % stack.utterances()[-4:])
    stack.keys("Return")
    # What the step put on the table is told after its text, and read again by Alt+T.
    said = stack.hear("South opens 1NT", what="the fifth lesson's first page")
    change = said[said.index("All four hands are shown."):]
    if "Auction: South 1NT" not in change:
        raise Failure("the first page does not tell its table: %r" % said)
    stack.keys("alt+t")
    stack.hear(change + " label", what="the table's change read again")
    for seat, key in (("North", "alt+n"), ("East", "alt+e"), ("South", "alt+s"),
                      ("West", "alt+w")):
        stack.keys(key)
        said = stack.hear(seat + ": spades", what=seat + "'s hand")
        if not hand_heard(said, seat):
            raise Failure("%s's hand is told as %r" % (seat, said))
    stack.keys("alt+a")
    auction = "Auction: " + walkthrough.expected_auction(os.path.join(courses, COURSE),
                                                         "Playing the Hand")
    stack.hear(auction, what="the auction in call order")
    stack.settle()
    told = [said for said in stack.utterances()[stack.heard_upto - 1:] if auction in said]
    if len(told) != 1:
        raise Failure("the auction is told %d times: %r" % (len(told), told))
    for press in ("the new font size", "the next font size"):
        stack.keys("ctrl+plus")
        said = stack.hear("Lesson text ", what=press)
        if not re.fullmatch(r"Lesson text [0-9.]+ points\.?", said):
            raise Failure("the font size is told as %r" % said)

    lesson_change_and_course_end(stack)

    # A hint asked for with "?", then an answer that is acceptable but not the best, told so
    # with the best one.
    stack.keys("alt+i")
    stack.hear("Lesson Index", what="the index window, for the second course")
    load_course(stack, os.path.basename(GRADES), "Course loaded: GRADES - ")
    stack.keys("Return")
    stack.hear("What do you bid?", what="the second course's question")
    stack.type("?")
    stack.keys("Return")
    stack.hear("Count your points: 11 is more than a simple raise shows.", what="the hint")
    stack.type("4s")
    stack.keys("Return")
    stack.hear("Acceptable - Game may make, but 3S lets partner decide. A: 3S.",
               what="the feedback of an acceptable answer")
    quit_program(stack)
    # Orca's failure on a name or description changed under its focus.
    with open(stack.orca_log, errors="replace") as record:
        failures = record.read().count("bad content sent to speak()")
    if failures:
        raise Failure("Orca failed %d times on what it was sent" % failures)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, courses = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="lumetrix-orca-")
    shutil.copytree(courses, os.path.join(folder, "courses"))
    shutil.copy(GRADES, os.path.join(folder, "courses"))
    stack = OrcaStack(folder)
    watchdog = threading.Timer(BUDGET, walkthrough.give_up, [stack, folder])
    watchdog.daemon = True
    watchdog.start()
    try:
        stack.start()
        walk(stack, program, os.path.join(folder, "courses"))
        print("Orca walk-through passed")
        return 0
    except Skip as reason:
        print("SKIPPED: Orca cannot start here:", reason)
        return SKIPPED
    except Failure as failure:
        print("FAILED:", failure)
        if hasattr(stack, "log"):
            print("program output:\n" + stack.program_output()[-3000:])
        print("Orca said last:", stack.utterances()[-20:])
        return 1
    finally:
        watchdog.cancel()
        stack.stop()
        if os.environ.get("KEEP"):
            print("kept", folder)
        else:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
