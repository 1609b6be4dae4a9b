"""A blind student's lesson, through the accessibility bus alone.

Starts its own X server (Xvfb), session bus and AT-SPI bus, runs the tutor with the toolkit's
accessibility on, and drives it the way a screen reader does: no mouse, no coordinates, only
the names, texts, descriptions, roles and actions of the accessible objects. It stops every
process it started by its id.

usage: walkthrough.py LUMETRIX COURSES_FOLDER
Exits 0 when the walk-through passes, 1 when it fails, 77 (skipped) when the accessibility
stack cannot start on this machine.
"""

import ctypes
import faulthandler
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIPPED = 77
BUDGET = 90  # seconds for the whole walk-through, well inside the test's timeout
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
COURSE = "L1START.lmc"


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def deliver_events():
    """Hands the events that arrived to the listeners; set once the client is loaded."""


STARTED = time.monotonic()


def wait_for(what, probe, seconds=15):
    """The first true value of probe(), asked every 0.1 s; a failure naming `what` after
    `seconds`. Errors of a half-built object count as not yet."""
    deadline = time.monotonic() + seconds
    while True:
        deliver_events()
        try:
            value = probe()
            if value:
                print("%5.1f s  %s" % (time.monotonic() - STARTED, what), flush=True)
                return value
        except Exception:  # an object that went away under the probe
            value = None
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


class Stack:
    """The X server, the session bus, the AT-SPI bus and the program, stopped in reverse."""

    def __init__(self, folder):
        self.folder = folder
        self.stops = []
        # Nothing of a desktop this may run in: its own display, buses and runtime folder.
        self.env = {key: value for key, value in os.environ.items() if key not in (
            "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        self.env["XDG_RUNTIME_DIR"] = folder

    def start(self):
        missing = [tool for tool in ("Xvfb", "dbus-daemon", "dbus-send") if not shutil.which(tool)]
        if not os.access(LAUNCHER, os.X_OK):
            missing.append(LAUNCHER)
        if missing:
            raise Skip("missing " + ", ".join(missing) + " (xvfb, dbus, at-spi2-core)")
        self.start_x()
        self.start_session_bus()
        self.start_accessibility_bus()

    def start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.folder, "xvfb.log"), "w"))
        os.close(write_end)
        self.stops.append(lambda: stop_child(xvfb))
        # The number, then a line end in a write of its own: closing the pipe before that
        # second write ends the server.
        written, deadline = b"", time.monotonic() + 15
        while not written.endswith(b"\n") and time.monotonic() < deadline:
            if not select.select([read_end], [], [], 1)[0]:
                continue
            chunk = os.read(read_end, 32)
            if not chunk:
                break
            written += chunk
        os.close(read_end)
        number = written.decode().strip()
        if not number:
            raise Skip("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        # A display that takes no clients would show only later, as a window never found.
        try:
            x11 = ctypes.CDLL("libX11.so.6")
        except OSError:
            raise Skip("no libX11")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        def opened():
            display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
            if display:
                x11.XCloseDisplay(display)
            return bool(display)

        try:
            wait_for("the X server", opened)
        except Failure:
            log = open(os.path.join(self.folder, "xvfb.log")).read()
            raise Skip("Xvfb on %s takes no clients (it %s): %s" % (
                self.env["DISPLAY"], "runs" if xvfb.poll() is None else "ended", log[-500:]))

    def start_session_bus(self):
        try:
            started = subprocess.run(
                ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                env=self.env, capture_output=True, text=True, timeout=15)
        except subprocess.TimeoutExpired:
            raise Skip("dbus-daemon did not start in time")
        words = started.stdout.split()
        if started.returncode != 0 or len(words) != 2:
            raise Skip("dbus-daemon did not start: " + started.stderr.strip())
        address, pid = words[0], int(words[1])
        self.stops.append(lambda: stop_pid(pid))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_accessibility_bus(self):
        launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.stops.append(lambda: stop_child(launcher))

        def address():
            asked = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=5)
            return asked.stdout.strip() if asked.returncode == 0 else ""

        try:
            wait_for("the AT-SPI bus", lambda: launcher.poll() is None and address())
        except Failure:
            raise Skip("at-spi-bus-launcher did not start the AT-SPI bus")

    def run_program(self, program=None):
        """Starts the program; again, as the same student's next start, without `program`."""
        self.program_path = program or self.program_path
        env = dict(self.env)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
        })
        self.log = open(os.path.join(self.folder, "program.log"), "w+")
        self.program = subprocess.Popen([self.program_path], cwd=os.path.join(self.folder, "courses"),
                                        env=env, stdout=self.log, stderr=self.log)
        self.stops.append(lambda: stop_child(self.program))

    def program_output(self):
        self.log.seek(0)
        return self.log.read()

    def stop(self):
        for stop in reversed(self.stops):
            stop()


def stop_child(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def stop_pid(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


class Student:
    """What a screen reader offers: find by role and name or description, read, press."""

    def __init__(self, pyatspi):
        self.atspi = pyatspi
        self.heard = []
        pyatspi.Registry.registerEventListener(
            self.heard.append, "object:property-change:accessible-name",
            "object:state-changed:focused")

    def heard_focused(self, name):
        """Whether the object named `name` was told to have taken the focus."""
        return any(event.type.startswith("object:state-changed:focused") and event.detail1 == 1
                   and event.source.name == name for event in self.heard)

    def window_names_heard(self, since):
        """The windows, by their names now, told to have been renamed since the `since`th event
        heard: one entry for each event."""
        return [event.source.name for event in self.heard[since:]
                if event.type.startswith("object:property-change:accessible-name")
                and event.source.getRole() == self.atspi.ROLE_FRAME]

    def program(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is not None and application.name == "lumetrix":
                return application
        return None

    def window(self, name):
        application = self.program()
        for i in range(application.childCount if application else 0):
            window = application.getChildAtIndex(i)
            if window is not None and window.name == name:
                return window
        return None

    def windows(self):
        application = self.program()
        return [application.getChildAtIndex(i) for i in range(application.childCount)]

    def find(self, root, role, name=None, description=None):
        """The first object under `root` with the role and name or description; the entries
        of lists are looked at only when a list item is asked for."""
        wanted = self.atspi.ROLE_LIST_ITEM
        stack = [root]
        while stack:
            node = stack.pop(0)
            if node is None:
                continue
            if (node.getRole() == role and (name is None or node.name == name)
                    and (description is None or node.description == description)):
                return node
            if node.getRole() != self.atspi.ROLE_LIST or role == wanted:
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return None

    def page(self, window):
        """The lesson page: the list of what each step added to it."""
        return self.find(window, self.atspi.ROLE_LIST, name="Lesson text")

    def page_text(self, page):
        """The page's parts, one to a line."""
        return "\n".join(page.getChildAtIndex(i).name for i in range(page.childCount))

    def label(self, window, description):
        return self.find(window, self.atspi.ROLE_LABEL, description=description)

    def text(self, node):
        """What the text interface reads, checked against the name."""
        reader = node.queryText()
        text = reader.getText(0, reader.characterCount)
        if text != node.name:
            raise Failure("text %r and name %r differ" % (text, node.name))
        return text

    def press(self, node):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure("%s %r offers no press: %s" % (node.getRoleName(), node.name, names))
        action.doAction(names.index("Press"))

    def button(self, window, name):
        return wait_for("button " + name,
                        lambda: self.find(window, self.atspi.ROLE_PUSH_BUTTON, name=name))

    def all_nodes(self, root):
        nodes, stack = [], [root]
        while stack:
            node = stack.pop()
            nodes.append(node)
            if node.getRole() != self.atspi.ROLE_LIST:
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return nodes


def expected_auction(course_path, lesson_title):
    """The calls of the first auction of a lesson, in call order, from the course file."""
    lines = open(course_path, encoding="utf-8").read().splitlines()
    start = lines.index(lesson_title + ":")
    tag = next(i for i in range(start, len(lines)) if lines[i].startswith("[Bid"))
    seats = ["South", "West", "North", "East"]
    seat = "SWNE".index(lines[tag][5]) if len(lines[tag]) > 5 else 0
    calls = []
    for call in lines[tag + 1:]:
        if call in ("", "//"):
            break
        if call != "-":
            calls.append(seats[seat] + " " + ("?" if call == "???" else call))
        seat = (seat + 1) % 4
    return ", ".join(calls)


def described_picture(course_path, name):
    """The words the course gives the picture file `name`."""
    for line in open(course_path, encoding="utf-8").read().splitlines():
        if line.startswith("[BMP:" + name + "|"):
            return line[len("[BMP:" + name + "|"):-1]
    raise Failure("the course gives %s no words" % name)


def check_window_shape(student, window):
    """Windows are frames at the top only; every object inside has a name or a description,
    except the plain containers that hold a panel's controls."""
    atspi = student.atspi
    for node in student.all_nodes(window)[1:]:
        role = node.getRole()
        if role == atspi.ROLE_FRAME:
            raise Failure("a panel is presented as a window: %r" % node.name)
        if role != atspi.ROLE_FILLER and not node.name and not node.description:
            raise Failure("an unnamed %s in %r, in %s %r" % (
                node.getRoleName(), window.name, node.parent.getRoleName(), [
                    (c.getRoleName(), c.name, c.description) for c in node.parent]))


def check_table(student, lesson, courses, lesson_title):
    """The four hands, the vulnerability and the auction of the lesson's deal, as read."""
    for seat in ("North", "West", "East", "South"):
        hand = student.text(student.label(lesson, seat + " hand"))
        suits = [part.split(" ")[0] for part in hand[len(seat) + 2:].split(", ")]
        if not hand.startswith(seat + ": ") or suits != ["spades", "hearts", "diamonds", "clubs"]:
            raise Failure("%s's hand reads %r" % (seat, hand))
    vulnerability = student.text(student.label(lesson, "Vulnerability"))
    if not vulnerability.startswith("Vulnerability: "):
        raise Failure("the vulnerability reads %r" % vulnerability)
    auction = student.text(student.label(lesson, "Auction"))
    wanted = "Auction: " + expected_auction(os.path.join(courses, COURSE), lesson_title)
    if auction != wanted:
        raise Failure("the auction reads %r, not %r" % (auction, wanted))


def quit_program(student, stack, lesson):
    student.press(student.button(lesson, "Quit"))
    try:
        stack.program.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not quit")
    if stack.program.returncode != 0:
        raise Failure("the program ended with %d" % stack.program.returncode)


def walk(student, stack, courses):
    atspi = student.atspi
    index = wait_for("the index window",
                     lambda: student.window("Pemberlin Bridge Tutor - Lesson Index"), 30)
    if index.getRole() != atspi.ROLE_FRAME:
        raise Failure("the index window is a " + index.getRoleName())

    # The course, chosen in the file dialog.
    student.press(student.button(index, "Load a Pemberlin Course"))
    dialog = wait_for("the file dialog", lambda: next(
        (w for w in student.windows() if w.getRole() == atspi.ROLE_DIALOG), None))
    name_box = wait_for("the file name box",
                        lambda: student.find(dialog, atspi.ROLE_TEXT, name="File name:"))
    name_box.queryEditableText().setTextContents(os.path.join(courses, COURSE))
    student.press(student.button(dialog, "Open"))
    course = wait_for("the course label", lambda: student.label(index, "Course"))
    wait_for("the course loaded", lambda: "L1START" in student.text(course))

    # Lesson 1, started from its entry in the list, which tells the window at a glance.
    lessons = student.find(index, atspi.ROLE_LIST, name="Lessons")
    glance = "Course loaded: %s, 5 lessons. Lesson 1 selected: The Deck, Tricks and Trumps." % (
        student.text(course))
    if lessons.description != glance:
        raise Failure("the lesson list tells %r, not %r" % (lessons.description, glance))
    first = wait_for("the first lesson's entry", lambda: student.find(
        lessons, atspi.ROLE_LIST_ITEM, name="The Deck, Tricks and Trumps"))
    student.press(first)
    lesson = wait_for("the lesson window",
                      lambda: student.window("The Deck, Tricks and Trumps"))
    if lesson.getRole() != atspi.ROLE_FRAME:
        raise Failure("the lesson window is a " + lesson.getRoleName())
    check_window_shape(student, lesson)
    page = student.page(lesson)
    wait_for("the first page", lambda: student.page_text(page).startswith("Bridge is a game"))
    # Its picture, in the words the course gives it, told with the page and named so.
    words = described_picture(os.path.join(courses, COURSE), "TABLE.BMP")
    if not student.page_text(page).rstrip(".").endswith("\nPicture: " + words.rstrip(".")):
        raise Failure("the first page does not tell its picture: %r" % student.page_text(page))
    # The table is empty here, and its readings say so.
    for description, empty in (("North hand", "No hand shown at North"),
                                ("Vulnerability", "No vulnerability shown"),
                                ("Auction", "No auction yet")):
        if student.text(student.label(lesson, description)) != empty:
            raise Failure("the empty %s reads %r" % (description, student.text(
                student.label(lesson, description))))
    picture = student.find(lesson, atspi.ROLE_IMAGE)
    if picture is None or picture.name != "Picture: " + words:
        raise Failure("the picture is named %r" % (picture and picture.name))

    # The rest of the page, with its question, and an answer written into the answer box.
    student.press(student.button(lesson, "Continue"))
    wait_for("the question", lambda: "How many cards" in student.page_text(page))
    answer = student.find(lesson, atspi.ROLE_TEXT, name="Enter Answers:")
    if "How many cards" not in answer.description:
        raise Failure("the answer box does not tell the question: %r" % answer.description)
    answer.queryEditableText().setTextContents("13")
    student.press(student.button(lesson, "Continue"))
    wait_for("the feedback",
             lambda: "player hold?\nRight. The 52 cards" in student.page_text(page))

    student.press(student.button(lesson, "Go Back"))
    wait_for("the page before",
             lambda: "Right" not in student.page_text(page)
             and "Bridge is a game" in student.page_text(page))

    # The glossary, one entry read, and back to the lesson.
    student.press(student.button(lesson, "Glossary"))
    glossary = wait_for("the glossary window", lambda: student.window("Glossary"))
    terms = wait_for("the glossary list",
                     lambda: student.find(glossary, atspi.ROLE_LIST, name="Glossary"))
    wait_for("a whole glossary entry", lambda: student.find(
        terms, atspi.ROLE_LIST_ITEM, name="Auction: the bidding, in which the four players "
        "call in turn until a contract is reached or all four pass."))
    blank = [i for i in range(terms.childCount) if not terms.getChildAtIndex(i).name.strip()]
    if blank:
        raise Failure("the glossary has blank items: %r" % blank[:5])
    student.press(student.button(glossary, "Resume"))
    wait_for("the lesson window in front",
             lambda: lesson.getState().contains(atspi.STATE_ACTIVE))

    # The fourth lesson, from the index, played through into the last one: its title flashes
    # in the caption and is told once, and its first page holds a full deal.
    student.press(student.button(lesson, "Index"))
    wait_for("the lesson window closed",
             lambda: student.window("The Deck, Tricks and Trumps") is None)
    student.press(student.find(lessons, atspi.ROLE_LIST_ITEM, name="Responding to Partner"))
    wait_for("the chosen lesson told", lambda: student.heard_focused("Responding to Partner"))
    lesson = wait_for("the fourth lesson", lambda: student.window("Responding to Partner"))
    page = student.page(lesson)
    wait_for("its first page", lambda: student.page_text(page))
    since = len(student.heard)
    for _ in range(60):
        if lesson.name == "Playing the Hand":
            break
        before = student.page_text(page)
        student.press(student.button(lesson, "Continue"))
        wait_for("the next step", lambda: student.page_text(page) != before)
    else:
        raise Failure("the fourth lesson does not lead into the last")
    # The new lesson is told with its page, and what its page put on the table after it, as
    # Alt+T reads it again; the window's title, which a screen reader fails on, is not told.
    told = wait_for("the new title told", lambda: student.page_text(page).startswith(
        "Lesson: Playing the Hand.\n") and student.page_text(page))
    if student.window_names_heard(since):
        raise Failure("the title flash told %r" % student.window_names_heard(since))
    change = student.text(student.label(lesson, "Table change"))
    if not told.endswith("\n" + change) or not change.startswith("All four hands "):
        raise Failure("the table's change reads %r after the page %r" % (change, told))
    check_table(student, lesson, courses, "Playing the Hand")

    # On to the question about that deal, on the next page, and quit there.
    question = "Who makes the opening lead"
    student.press(student.button(lesson, "Continue"))
    wait_for("the fifth lesson's question", lambda: question in student.page_text(page))
    quit_program(student, stack, lesson)
    settings = os.path.join(stack.folder, "config", "lumetrix", "Lumetrix.INI")
    if not os.path.isfile(settings) or "Lesson Caption=Playing the Hand" not in open(settings).read():
        raise Failure("the settings do not hold the lesson")

    # The next start: Resume comes back to the question with the deal of the page before it.
    stack.run_program()
    index = wait_for("the index window again",
                     lambda: student.window("Pemberlin Bridge Tutor - Lesson Index"), 30)
    course = wait_for("the course label", lambda: student.label(index, "Course"))
    wait_for("the course loaded at the start", lambda: "L1START" in student.text(course))
    student.press(student.button(index, "Resume"))
    lesson = wait_for("the resumed lesson", lambda: student.window("Playing the Hand"))
    page = student.page(lesson)
    wait_for("the question again", lambda: question in student.page_text(page))
    check_table(student, lesson, courses, "Playing the Hand")
    answer = wait_for("the answer box", lambda: student.find(lesson, atspi.ROLE_TEXT,
                                                             name="Enter Answers:"))
    answer.queryEditableText().setTextContents("west")
    student.press(student.button(lesson, "Continue"))
    wait_for("the answer judged", lambda: "Right - " in student.page_text(page))
    review_missed(student, lesson, index, lessons=student.find(index, atspi.ROLE_LIST,
                                                               name="Lessons"))
    quit_program(student, stack, student.window(review_window(student, index).name))


def review_window(student, index):
    """The lesson window, whatever lesson it shows."""
    return next((w for w in student.windows() if w.getRole() == student.atspi.ROLE_FRAME
                 and w.name and w.name != index.name), None)


def review_missed(student, lesson, index, lessons):
    """The questions left unanswered in the fourth lesson were recorded as missed: the lesson's
    entry says so in words, and Review asks the first of them again."""
    atspi = student.atspi
    student.press(student.button(lesson, "Index"))
    wait_for("the lesson window closed", lambda: review_window(student, index) is None)
    entry = student.find(lessons, atspi.ROLE_LIST_ITEM, name="Responding to Partner")
    # The words, then what the marks' signs mean.
    words = re.match(r"(\d+) of (\d+) questions right, (\d+) to review\. ", entry.description)
    if not words or int(words.group(3)) == 0:
        raise Failure("the fourth lesson's entry says %r" % entry.description)
    review = wait_for("button Review", lambda: next(
        (node for node in student.all_nodes(index) if node.getRole() == atspi.ROLE_PUSH_BUTTON
         and node.name.startswith("Review")), None))
    due = re.fullmatch(r"(\d+) questions? due for review", review.description)
    if not due or int(due.group(1)) < int(words.group(3)):
        raise Failure("the Review button says %r" % review.description)
    if review.name != "Review (%s)" % due.group(1):
        raise Failure("the Review button is named %r" % review.name)
    student.press(review)
    window = wait_for("the review's lesson window", lambda: review_window(student, index))
    page = student.page(window)
    answer = wait_for("the answer box", lambda: student.find(window, atspi.ROLE_TEXT,
                                                             name="Enter Answers:"))
    wait_for("the question asked", lambda: answer.description.strip()
             and answer.description.strip().split("\n")[-1] in student.page_text(page))
    answer.queryEditableText().setTextContents("x")
    student.press(student.button(window, "Continue"))
    wait_for("the review's answer judged",
             lambda: "Not right: you answered X. A: " in student.page_text(page))


def give_up(stack, folder):
    print("FAILED: the walk-through took more than %d s, in:" % BUDGET, flush=True)
    faulthandler.dump_traceback(all_threads=True)
    stack.stop()
    shutil.rmtree(folder, ignore_errors=True)
    os._exit(1)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, courses = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="lumetrix-a11y-")
    # The program's file dialog opens in its working folder, a copy of the courses.
    shutil.copytree(courses, os.path.join(folder, "courses"))
    stack = Stack(folder)
    # A call into the bus that never returns still ends the walk-through, and its processes.
    watchdog = threading.Timer(BUDGET, give_up, [stack, folder])
    watchdog.daemon = True
    watchdog.start()
    try:
        stack.start()
        # The client reads the bus addresses from the environment when it is first loaded.
        os.environ.clear()
        os.environ.update(stack.env)
        try:
            import pyatspi
        except ImportError as error:
            raise Skip("no AT-SPI client for Python (python3-pyatspi): %s" % error)
        from gi.repository import GLib

        global deliver_events

        def deliver_events():
            while GLib.MainContext.default().iteration(False):
                pass

        try:
            wait_for("the AT-SPI registry",
                     lambda: pyatspi.Registry.getDesktop(0).childCount is not None)
        except Failure:
            raise Skip("the AT-SPI registry does not answer")
        student = Student(pyatspi)
        stack.run_program(program)
        walk(student, stack, os.path.join(folder, "courses"))
        print("walk-through passed")
        return 0
    except Skip as reason:
        print("SKIPPED: the accessibility stack cannot start:", reason)
        return SKIPPED
    except Failure as failure:
        print("FAILED:", failure)
        if hasattr(stack, "log"):
            print("program output:\n" + stack.program_output())
        return 1
    finally:
        watchdog.cancel()
        stack.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
