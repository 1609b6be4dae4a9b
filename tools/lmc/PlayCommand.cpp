// The text-mode lesson window: the same player, the screen printed instead of drawn.
#include "PlayCommand.h"

#include "Input.h"
#include "Quoted.h"
#include "core/course/CourseLine.h"
#include "core/lesson/AnswerJudging.h"
#include "core/lesson/AnswerLog.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Session.h"
#include "gui/LessonPicture.h"

#include <QFileInfo>
#include <istream>
#include <ostream>
#include <string>

// Plays a lesson without a window: action lines come in, and a JSON line goes out after each
// action. PlayCommand loads the course into a ProgramState and an IndexScreen, opens the lesson
// through PlayWindow and hands over to playActions, which reads a line, has act pass it to the
// Session, then prints. The Session reports back through two objects that PlayWindow owns:
// HeadlessHost takes messages and flashes, LatestJudgement takes grades. print reads both and then
// resets them, so that a JSON line tells only of what happened since the one before.
const char* const PlayUsage =
    "usage: lmc play COURSE [--lesson N]\n"
    "\n"
    "Plays lesson N (default 1) of COURSE as the lesson window would, reading actions from\n"
    "standard input, one per line:\n"
    "  continue     click Continue\n"
    "  enter        press Enter in the answer box\n"
    "  back         click Go Back\n"
    "  type TEXT    put TEXT (the rest of the line, spaces kept) in the answer box\n"
    "  lesson N     go to the index and double-click lesson N\n"
    "  resume       go to the index and click Resume\n"
    "At a question with an empty answer box the first continue or enter judges nothing\n"
    "and says so in the text; the next one judges.\n"
    "After the opening and after every action it prints one JSON line with what the window\n"
    "shows: action, caption, text, hands, bids, vul, bidBox, picture, pictureRect, answer,\n"
    "message, flashed, line, top, lessonCaption, lessonNumber, questions, right, pending,\n"
    "and grade (\"right\", \"acceptable\", \"wrong\"; null when the action judged no answer),\n"
    "hinted (a hint was shown before it) and feedback (what the judgement added to the page).\n"
    "Typing ? and pressing enter at a question shows its hint and judges nothing.\n";

namespace {
// A lesson host without a window: the flash costs no time, messages are recorded.
class HeadlessHost : public LessonHost {
public:
    // `over` runs inside this call, so what waits for the end of the flash has been done by the
    // time print looks at the screen.
    void flashCaption(const QString&, std::function<void()> over) override {
        flashed = true;
        over();
    }
    // Only the size is handed back, as nothing is drawn; an image that cannot be loaded gives
    // nothing.
    std::optional<QSize> loadPicture(const QString& path) override {
        const QImage image = LoadLessonPicture(path);
        if (image.isNull()) return std::nullopt;
        return image.size();
    }
    // A second message before the next print replaces the first.
    void showMessage(const QString& text) override { message = text; }
    void redrawNow() override {}

    bool flashed = false;
    std::optional<QString> message;
};

// Keeps the judgement of the latest action, with the words the page was told.
class LatestJudgement : public AnswerLog {
public:
    explicit LatestJudgement(const ProgramState& state) : state(state) {}

    // The words of the feedback are worked out here by judging the typed text once more against
    // the same answer line and its group.
    void judged(const Judgement& judgement) override {
        const QString& line = state.line(judgement.answerLine);
        const AnswerGroup group = ReadAnswerGroup(
            judgement.answerLine, [this](int n) -> const QString& { return state.line(n); });
        feedback = JudgeAnswer(line, CourseLine::read(line), group, judgement.typed).feedback;
        latest = judgement;
    }

    const ProgramState& state;
    // Empty when no answer has been judged since the last print, which is how addJudgement knows
    // to write null.
    std::optional<Judgement> latest;
    // Not cleared by print, so it has a meaning only while `latest` is set.
    QString feedback;
};

// Right and Acceptable return from the switch; Wrong, or a value outside the three, reaches the
// last line.
const char* gradeName(Grade grade) {
    switch (grade) {
    case Grade::Right:
        return "right";
    case Grade::Acceptable:
        return "acceptable";
    case Grade::Wrong:
        break;
    }
    return "wrong";
}

// Builds one JSON object with its keys in the order they are added.
class JsonLine {
public:
    // Pass text as a QString: a bare string literal converts to bool before it converts to
    // QString, and would be printed as true.
    JsonLine& add(const char* key, const QString& value) { return raw(key, quoted(value)); }
    JsonLine& add(const char* key, bool value) { return raw(key, value ? "true" : "false"); }
    JsonLine& add(const char* key, int value) { return raw(key, std::to_string(value)); }
    JsonLine& add(const char* key, const std::array<QString, 4>& values) {
        std::string list = "[";
        // The list starts as "[", so a size above 1 means that a value is already in it and a
        // comma is due.
        for (const QString& value : values) list += (list.size() > 1 ? "," : "") + quoted(value);
        return raw(key, list + "]");
    }
    JsonLine& addNull(const char* key) { return raw(key, "null"); }
    // `value` goes in as it stands and must already be valid JSON. On an empty object, add("line",
    // 12) gives {"line":12 and a following add("top", 3) appends ,"top":3 to it.
    JsonLine& raw(const char* key, const std::string& value) {
        text += (text.empty() ? "{" : ",") + quoted(QString::fromLatin1(key)) + ":" + value;
        return *this;
    }
    // The brace is added to a copy. At least one key must have been added, as the opening brace
    // comes with the first.
    std::string finished() const { return text + "}"; }

private:
    static std::string quoted(const QString& value) { return Quoted(value).toStdString(); }
    std::string text;
};

struct Options {
    QString course;
    QString lesson = QStringLiteral("1"); // as given; the course tells whether it has it
};

// Help and Wrong are kept apart because they end differently: usage on standard output with status
// 0, or a message on the error stream with status 2.
enum class Parsed { Run, Help, Wrong };

// The arguments in order: "--help" before any fault asks for the usage.
Parsed parseArguments(const QStringList& arguments, Options& options, std::ostream& err) {
    for (int a = 0; a < arguments.size(); ++a) {
        const QString& argument = arguments[a];
        if (argument == QLatin1String("--help")) return Parsed::Help;
        if (argument == QLatin1String("--lesson") && a + 1 < arguments.size()) {
            // Taken unseen, whatever it is: "--lesson --help" makes "--help" the lesson, which
            // parseLesson refuses once the course is loaded.
            options.lesson = arguments[++a];
        } else if (options.course.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.course = argument;
        } else {
            err << "lmc play: unexpected argument " << argument.toStdString() << '\n';
            return Parsed::Wrong;
        }
    }
    if (options.course.isEmpty()) {
        err << "lmc play: no course given (see lmc play --help)\n";
        return Parsed::Wrong;
    }
    // A lone "-" passes the "--" test above, so that it is refused here with its own reason and
    // not as an unexpected argument.
    if (IsStandardInput(options.course)) {
        err << "lmc play: standard input holds the actions; give the course as a file\n";
        return Parsed::Wrong;
    }
    return Parsed::Run;
}

// The row of lesson `text` (a number from 1) in the index.
bool parseLesson(const QString& text, const IndexScreen& index, int& row) {
    bool ok = false;
    const int number = text.toInt(&ok);
    // In a course of five lessons "3" gives row 2, while "0", "6" and "two" are refused and leave
    // `row` as it was.
    if (!ok || number < 1 || number > index.Lessons.size()) return false;
    row = number - 1;
    return true;
}

void addPicture(JsonLine& json, const LessonScreen& screen) {
    if (!screen.pictureVisible) {
        // Both keys are written even without a picture, so that a reader finds the same keys in
        // every line.
        json.addNull("picture").addNull("pictureRect");
        return;
    }
    // Printed as left, top, width, height: a picture 300 by 200 at (10, 20) gives [10,20,300,200].
    const QRect& r = screen.pictureRect;
    json.add("picture", screen.pictureName)
        .raw("pictureRect", "[" + std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
                                std::to_string(r.width()) + "," + std::to_string(r.height()) + "]");
}

// The lesson window and the session's state, as `lmc play` prints them after each action.
class PlayWindow {
public:
    PlayWindow(ProgramState& state, IndexScreen& index, std::ostream& out)
        : state(state), index(index), out(out), judgements(state) {
        // The session is given the addresses of two members, so a PlayWindow must stay where it
        // was made. Both are set before startLesson, as the opening of a lesson can already report
        // to them.
        session.setHost(&host);
        session.setAnswerLog(&judgements);
    }

    // A lesson started from the index: the lesson window begins lesson `row`.
    void startLesson(int row) {
        // The index is told of the choice too, as a double-click on the row would do.
        index.Selected = row;
        session.startLesson(row);
    }

    // Acts on one action line; false, with a message on `err`, for a line that is no action.
    bool act(const QString& line, std::ostream& err) {
        // Actions are matched exactly: "Continue", or "back" with a blank after it, is an unknown
        // action.
        if (line == QLatin1String("continue") || line == QLatin1String("enter")) {
            session.continueLesson();
        } else if (line == QLatin1String("back")) {
            session.goBack();
        } else if (line == QLatin1String("type") || line.startsWith(QLatin1String("type "))) {
            // Drops "type" and one space: a further space belongs to the answer. For a bare
            // "type", position 5 lies past the end, so the answer box is emptied.
            session.setAnswer(line.mid(5));
        } else if (line.startsWith(QLatin1String("lesson "))) {
            int row = 0;
            // A lesson the course does not have is refused before the session is touched;
            // playActions then ends the run with status 2.
            if (!parseLesson(line.mid(7), index, row)) {
                err << "lmc play: the course has no lesson " << line.mid(7).toStdString() << '\n';
                return false;
            }
            startLesson(row);
        } else if (line == QLatin1String("resume")) {
            session.resume(index);
        } else {
            err << "lmc play: unknown action: " << line.toStdString() << '\n';
            return false;
        }
        return true;
    }

    void print(const QString& action) {
        const LessonScreen* screen = &session.screen();
        JsonLine json;
        json.add("action", action)
            .add("caption", screen->caption)
            .add("text", screen->text)
            .add("hands", screen->hands)
            .add("bids", screen->bids)
            .add("vul", screen->vulnerability)
            .add("bidBox", screen->bidBoxVisible());
        addPicture(json, *screen);
        json.add("answer", screen->answer);
        // null means that no message was shown, which differs from a message with empty text.
        if (host.message)
            json.add("message", *host.message);
        else
            json.addNull("message");
        json.add("flashed", host.flashed)
            .add("line", state.CurrentLine)
            .add("top", state.LessonTop)
            .add("lessonCaption", state.LessonCaption)
            .add("lessonNumber", state.LessonNumber)
            .add("questions", state.QuestionCount)
            .add("right", state.RightCount)
            .add("pending", state.AnswerPending);
        addJudgement(json);
        // Flushed after each line, so that a program driving this through pipes can read the
        // result before it sends its next action.
        out << json.finished() << '\n' << std::flush;
        // Reset only after printing; without this the next line would report the same flash,
        // message and grade again.
        host.flashed = false;
        host.message.reset();
        judgements.latest.reset();
    }

private:
    void addJudgement(JsonLine& json) const {
        const std::optional<Judgement>& judged = judgements.latest;
        if (!judged) {
            // The three keys are present without a judgement as well, with hinted as false rather
            // than null.
            json.addNull("grade").add("hinted", false).addNull("feedback");
            return;
        }
        // The grade names are plain words with nothing to escape, so quotes put round them are
        // enough.
        json.raw("grade", std::string("\"") + gradeName(judged->grade) + '"')
            .add("hinted", judged->hinted)
            .add("feedback", judgements.feedback);
    }

    ProgramState& state;
    IndexScreen& index;
    std::ostream& out;
    HeadlessHost host;
    LatestJudgement judgements;
    // Declared last, so it is destroyed first, while the host and the judgements it was given
    // still exist.
    Session session{state};
};

// Action lines are short; a longer one is a mistake, and is not held in memory.
constexpr std::size_t LongestAction = 64 * 1024;

// The next line of `in` without its line end; false at the end, and for a line longer than
// LongestAction, with `tooLong` set.
bool readAction(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    // `c` is an int, so that the end of input differs from every byte, 0xFF included.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') return true;
        // Tested before the byte is added: a line of exactly 65536 bytes with its line end is
        // accepted, and one byte more sets `tooLong`.
        if (line.size() == LongestAction) {
            tooLong = true;
            return false;
        }
        line += char(c);
    }
    // A last line without a line end still counts as an action; the call after it finds nothing
    // and returns false.
    return !line.empty();
}

// Acts on every action line of `in`, printing the window after each: 0 at the input's end, 2
// at a line that is no action or is too long.
int playActions(PlayWindow& session, std::istream& in, std::ostream& err) {
    std::string raw;
    bool tooLong = false;
    while (readAction(in, raw, tooLong)) {
        QString line = QString::fromStdString(raw);
        // Input with CR LF line ends leaves the CR on the line, where it would make "back" an
        // unknown action.
        if (line.endsWith(u'\r')) line.chop(1);
        // Blank lines are passed over and print nothing. The line itself is not trimmed, as the
        // spaces in a typed answer count.
        if (line.trimmed().isEmpty()) continue;
        if (!session.act(line, err)) return 2;
        session.print(line);
    }
    // readAction returns false both at the end of input and at a line that is too long; the flag
    // tells them apart. Actions before that line have been played and printed.
    if (tooLong) {
        err << "lmc play: an action line is longer than 64 KB\n";
        return 2;
    }
    return 0;
}
} // namespace

int PlayCommand(const QStringList& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
    Options options;
    switch (parseArguments(arguments, options, err)) {
    case Parsed::Help:
        out << PlayUsage;
        return 0;
    case Parsed::Wrong:
        return 2;
    case Parsed::Run:
        break;
    }

    // Declared before the PlayWindow, which keeps references to both.
    ProgramState state;
    IndexScreen index;
    // Sets the course in `state` first, as LoadCourse is given no path of its own.
    SetCourseFromPath(state, QFileInfo(options.course).absoluteFilePath());
    const LoadResult loaded = LoadCourse(state, index);
    if (!loaded.ok) {
        err << options.course.toStdString() << ": " << loaded.reason.toStdString() << '\n';
        return 2;
    }
    int row = 0;
    // The lesson can only be checked now, against the index of the loaded course; its number is
    // kept as text until here.
    if (!parseLesson(options.lesson, index, row)) {
        err << "lmc play: the course has no lesson " << options.lesson.toStdString() << '\n';
        return 2;
    }

    PlayWindow session(state, index, out);
    session.startLesson(row);
    // The opening is printed like an action, so one line is out before any action is read.
    session.print(QStringLiteral("open"));
    return playActions(session, in, err);
}
