// The student's record as text for a teacher, one line per question, and forgetting a course.
#include "RecordCommand.h"

#include "CourseInput.h"
#include "Quoted.h"
#include "record/Record.h"
#include "record/RecordLocation.h"
#include "record/Schedule.h"

#include <QDir>
#include <QFileInfo>
#include <ostream>

// Lists what the student's record holds on each question, or removes one course from it. The
// arguments are checked first, then the record is located and opened, and the courses meant by the
// user are picked from it. That one list of courses feeds both jobs: removal insists on a single
// entry, while listing goes through them all and prints each question as the record hands it over.
// A record file must already exist, since a missing one ends the run before anything is opened.
const char* const RecordUsage =
    "usage: lmc record [--json] [COURSE]\n"
    "       lmc record --forget COURSE --yes\n"
    "\n"
    "Prints the student's record (lumetrix/record.sqlite in $XDG_DATA_HOME, or else in\n"
    "~/.local/share), one line per question: course, lesson number and title, question (its\n"
    "answer line), judgements, the grade at the latest (right, acceptable or wrong, and whether\n"
    "after a hint), box and due date. COURSE, a course file or the file name the record knows it\n"
    "by, keeps to that course. The record is only read: a record of an older version is read as\n"
    "it is, and a damaged one is told of and left to the tutor.\n"
    "  --json     one JSON object per line, with the keys course, title, lesson, lessonTitle,\n"
    "             question, occurrence, judgements, right, grade (right, acceptable or wrong at\n"
    "             the latest judgement), hinted (a hint was shown before it), box, learnt, due\n"
    "  --forget   removes the record of COURSE; only with --yes\n";

namespace {
// Quotes and escapes by the same rules for the JSON lines, the plain lines and the messages.
std::string text(const QString& s) {
    return Quoted(s).toStdString();
}

// The courses of the record that COURSE names: the one of a course file, or those the record
// keeps under that file name.
std::vector<CourseId> chosenCourses(const Record& record, const QString& course, std::ostream& err,
                                    bool& failed) {
    // An empty name gives every course of the record, a readable course file gives exactly one
    // entry, and any other word gives the courses kept under that file name, which may be none or
    // several. The failed flag is set only when a course file cannot be read, to tell this from an
    // empty result.
    const std::vector<CourseId> all = record.courses();
    if (course.isEmpty()) return all;
    if (QFileInfo(course).isFile()) {
        const std::optional<CourseInput> input = ReadCourseInput("record", course, 0, err);
        if (!input) {
            failed = true;
            return {};
        }
        // The folder is dropped: for "courses/slam.txt" the name is "slam.txt", paired with the
        // event read from the file. The entry is not looked up in the record here.
        return {{QFileInfo(course).fileName(), input->event}};
    }
    std::vector<CourseId> named;
    for (const CourseId& id : all)
        if (id.fileName == course) named.push_back(id);
    return named;
}

QString boxText(const Schedule& s) {
    if (s.box == Schedule::Learnt) return QStringLiteral("learnt");
    return s.box == 0 ? QStringLiteral("-") : QString::number(s.box);
}

void printQuestion(const CourseId& course, const QuestionSummary& q, const QDate& today, bool json,
                   std::ostream& out) {
    const Schedule& s = q.schedule;
    const QDate dueOn = s.dueOn(today);
    const QString due = dueOn.isValid() ? dueOn.toString(Qt::ISODate) : QString();
    const std::string grade = GradeText(q.latest).toStdString();
    if (json) {
        // A learnt question is written with "box":0 and "learnt":true, so the value of Learnt
        // itself does not show. A missing due date is a bare null, without quotes.
        out << "{\"course\":" << text(course.fileName) << ",\"title\":" << text(course.title)
            << ",\"lesson\":" << q.lessonNumber << ",\"lessonTitle\":" << text(q.key.lessonTitle)
            << ",\"question\":" << text(q.key.answerLine) << ",\"occurrence\":" << q.key.occurrence
            << ",\"judgements\":" << q.judgements
            << ",\"right\":" << (CountsAsRight(q.latest) ? "true" : "false") << ",\"grade\":\""
            << grade << "\",\"hinted\":" << (q.hintedAtLatest ? "true" : "false")
            << ",\"box\":" << (s.box == Schedule::Learnt ? 0 : s.box)
            << ",\"learnt\":" << (s.box == Schedule::Learnt ? "true" : "false")
            << ",\"due\":" << (due.isEmpty() ? std::string("null") : text(due)) << "}\n";
        return;
    }
    out << text(course.title) << " (" << text(course.fileName) << "), lesson " << q.lessonNumber
        << " " << text(q.key.lessonTitle) << ": " << text(q.key.answerLine);
    // The first occurrence goes unmarked; a second shows as #2.
    if (q.key.occurrence > 1) out << " #" << q.key.occurrence;
    out << ", " << q.judgements << (q.judgements == 1 ? " judgement, " : " judgements, ") << grade
        << (q.hintedAtLatest ? " after a hint" : "") << " at the latest, box "
        << boxText(s).toStdString() << ", due " << (due.isEmpty() ? "-" : due.toStdString())
        << "\n";
}

int forget(Record& record, const std::vector<CourseId>& courses, const QString& named, bool yes,
           std::ostream& out, std::ostream& err) {
    // A course file that was read gives one entry, so this turns away only a name that fits no
    // course or several.
    if (courses.size() != 1) {
        err << "lmc record: " << text(named)
            << (courses.empty() ? " has no record\n"
                                : " names several courses in the record; give its course file\n");
        return 1;
    }
    const CourseId& course = courses.front();
    // Comes after the choice of course, so that the message can name what --yes would remove.
    if (!yes) {
        err << "lmc record: --forget removes the record of " << text(course.title) << " ("
            << text(course.fileName) << "); add --yes to remove it\n";
        return 2;
    }
    // No value means that the removal failed, which is not the same as 0 judgements removed.
    const std::optional<int> removed = record.forget(course);
    if (!removed) {
        err << "lmc record: " << text(QDir::toNativeSeparators(record.path())) << ": "
            << Escaped(record.error()).toStdString() << "\n";
        return 1;
    }
    out << "Removed the record of " << text(course.title) << " (" << text(course.fileName)
        << "): " << *removed << " judgements.\n";
    return 0;
}
} // namespace

int RecordCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    bool json = false, forgetting = false, yes = false;
    QString course;
    for (const QString& argument : arguments) {
        // Acts only when the loop reaches it: "--bad --help" ends at the first word with status 2.
        if (argument == QLatin1String("--help")) {
            out << RecordUsage;
            return 0;
        }
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("--forget")) {
            forgetting = true;
        } else if (argument == QLatin1String("--yes")) {
            yes = true;
        } else if (course.isEmpty() && !argument.startsWith(u'-')) {
            course = argument;
        } else {
            err << RecordUsage;
            return 2;
        }
    }
    // --forget needs a course and rules out --json, and --yes is accepted only with --forget.
    if ((forgetting && (course.isEmpty() || json)) || (yes && !forgetting)) {
        err << RecordUsage;
        return 2;
    }
    const RecordLocation location = FindRecordLocation();
    if (location.path.isEmpty()) {
        err << "lmc record: " << Escaped(location.message).toStdString() << "\n";
        return 1;
    }
    // Only the student's own runs begin a record.
    if (!QFileInfo(location.path).isFile()) {
        err << "lmc record: no record at " << text(QDir::toNativeSeparators(location.path)) << "\n";
        return 1;
    }
    // Reading changes nothing, not even the file's log mode; a damaged record is only told of.
    Record::Options options;
    options.readOnly = !forgetting;
    options.moveDamagedAside = false;
    // The message is printed whether or not a record was opened; only a missing record ends the
    // run.
    const Record::Opened opened = Record::open(location.path, options);
    if (!opened.message.isEmpty())
        err << "lmc record: " << Escaped(opened.message).toStdString() << "\n";
    if (!opened.record) return 1;
    bool failed = false;
    const std::vector<CourseId> courses = chosenCourses(*opened.record, course, err, failed);
    if (failed) return 1;
    if (forgetting) return forget(*opened.record, courses, course, yes, out, err);
    // Taken once, so all questions are measured against the same day, even when the run passes
    // midnight.
    const QDate today = QDate::currentDate();
    int unreadable = 0;
    for (const CourseId& id : courses) {
        // Questions are printed as they are handed over, so some lines may already be out when the
        // read reports failure and the status becomes 1.
        const bool read = opened.record->summaries(id, [&](const QuestionSummary& q) {
            printQuestion(id, q, today, json, out);
            unreadable += q.unreadableTimes;
        });
        if (!read) {
            err << "lmc record: " << text(QDir::toNativeSeparators(opened.record->path()))
                << " cannot be read\n";
            return 1;
        }
    }
    if (unreadable > 0)
        err << "lmc record: " << unreadable
            << (unreadable == 1 ? " judgement has a time" : " judgements have a time")
            << " that does not read as a date; their questions are taken as due today\n";
    // Unreadable times do not change the status, and neither does a name that fits no course, for
    // which nothing is printed.
    return 0;
}
