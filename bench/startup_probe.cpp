// The start-up measured from outside: the program's own start-up up to the first paint of the
// index window with the last course loaded, against two windows built from Qt alone.
// usage: startup_probe --index | --floor | --label | --quit | --quit-answered
//        startup_probe --prepare FOLDER   writes the course and a settings file naming it, for
//                                         XDG_CONFIG_HOME=FOLDER/config, a record of 10 000
//                                         judgements of it for XDG_DATA_HOME=FOLDER/data, the
//                                         course at the size cap as FOLDER/CAP.LMC, and a
//                                         course of 40 deals as FOLDER/DEALS40.LMC
//   --floor  the like-for-like floor: a window of the index window's size with the same
//            controls (the lesson list filled with 1000 entries in its font, the buttons, the
//            labels), so that what the program costs above it is its own
//   --label  a window showing one label: the least that draws text
//   --quit   the program's start-up, then its quit from the index window once the window has
//            painted and the record is open: the settings written, and the record closed, as a
//            student's quit does; --quit-answered keeps one answer in the record before it
#include "CourseMaker.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"
#include "record/CourseRecord.h"
#include "record/RecordLocation.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Messages.h"
#include "ui/Program.h"
#include "ui/StudentRecord.h"
#include "ui/WidgetTwips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
// Ends the process right after the window's first paint: what is measured ends there, and
// quitting (which writes the settings) is not part of it.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return QObject::eventFilter(watched, event);
    }
};

// Closes the window once it has painted and the student's record is open, as the close box
// would: the program's quit as a student meets it, long after both.
class QuitWhenReady : public QObject {
public:
    explicit QuitWhenReady(std::function<bool()> recordOpen) : recordOpen(std::move(recordOpen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !asked) {
            asked = true;
            auto* window = static_cast<QWidget*>(watched);
            auto* poll = new QTimer(window);
            poll->setInterval(5);
            QObject::connect(poll, &QTimer::timeout, window, [this, poll, window] {
                if (!recordOpen() && ++polls < 1000) return; // a record that never opens: 5 s
                poll->stop();
                window->close();
            });
            poll->start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> recordOpen;
    bool asked = false;
    int polls = 0;
};

// The index window's controls, made directly with Qt's own defaults and an installed font.
void buildFloor(QWidget& window) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    Twips::place(&window, {60, 315, 9480, 6810});
    const std::pair<const char*, QRect> buttons[] = {
        {"&Load a Pemberlin Course", {165, 405, 2445, 330}},
        {"&Resume", {735, 4320, 1215, 375}},
        {"&Help", {720, 5310, 1215, 345}},
        {"&Quit", {720, 5775, 1215, 345}},
    };
    for (const auto& [caption, twips] : buttons)
        Twips::place(new QPushButton(QString::fromLatin1(caption), &window), twips);
    const std::pair<const char*, QRect> labels[] = {
        {"BENCH - Benchmark course at the limits", {165, 930, 2430, 480}},
        {"Course Selected\n\n\nLoad a Course, then double-click in the box on the right to "
         "select a lesson.\n\nOr click Resume to continue a lesson.",
         {480, 1500, 1830, 2790}},
        {"version 1.21", {630, 6360, 1380, 180}},
    };
    for (const auto& [text, twips] : labels) {
        auto* label = new QLabel(QString::fromLatin1(text), &window);
        label->setWordWrap(true);
        Twips::place(label, twips);
    }
    auto* list = new QListWidget(&window);
    Twips::place(list, {2955, 390, 6075, 5730});
    QFont listFont(QStringLiteral("Liberation Sans"), 12);
    listFont.setBold(true);
    list->setFont(listFont);
    list->setUniformItemSizes(true);
    QStringList entries;
    for (int n = 1; n <= 1000; ++n) entries << QStringLiteral("Lesson ") + QString::number(n);
    list->addItems(entries);
    list->setCurrentRow(0);
}
// A student's record of the course: 10 000 judgements, which the program reads only after the
// first paint.
void writeRecord(const QString& folder) {
    ProgramState course;
    IndexScreen index;
    SetCourseFromPath(course, folder + QStringLiteral("/BENCH.LMC"));
    LoadCourse(course, index);
    const QString path = folder + QStringLiteral("/data/lumetrix/record.sqlite");
    QFile::remove(path);
    Record::Opened opened = Record::open(path);
    if (!opened.record) qFatal("%s", qPrintable(opened.message));
    const CourseId id = CourseIdOf(course, index);
    for (int n = 0; n < 10000; ++n) {
        const int lesson = n % ProgramState::MaxLessons + 1;
        opened.record->add(id, {course.title(lesson), QStringLiteral("A: Yes"), 1}, lesson,
                           {QDateTime::currentDateTime().addDays(-n % 30), QStringLiteral("y"),
                            n % 3 != 0 ? Grade::Right : Grade::Wrong, false, n % 2 == 0});
    }
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--prepare") {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder + QStringLiteral("/config/lumetrix"));
        WriteLargeCourse(folder + QStringLiteral("/BENCH.LMC"));
        WriteCourseAtSizeCap(folder + QStringLiteral("/CAP.LMC"));
        WriteDealCourse(folder + QStringLiteral("/DEALS40.LMC"), 40);
        WriteSettingsFile(folder + QStringLiteral("/config/lumetrix/Lumetrix.INI"), folder + u'/',
                          50);
        writeRecord(folder);
        return 0;
    }
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    const QByteArray mode = argc == 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--floor" || mode == "--label") {
        QWidget window;
        if (mode == "--floor")
            buildFloor(window);
        else
            new QLabel(QStringLiteral("Lumetrix"), &window);
        window.installEventFilter(&firstPaint);
        window.show();
        return app.exec();
    }
    if (mode != "--index" && mode != "--quit" && mode != "--quit-answered") {
        std::fprintf(stderr, "usage: startup_probe --index | --floor | --label | --quit"
                             " | --quit-answered\n"
                             "       startup_probe --prepare FOLDER\n");
        return 2;
    }
    // The same start-up as the program's main.
    QApplication::setApplicationName(QStringLiteral("lumetrix"));
    Appearance::SetUp(app);
    ProgramState state;
    LocateProgramFiles(state, QCoreApplication::applicationDirPath());
    UnattendedDialogs dialogs;
    Program program(state, dialogs, FindRecordLocation());
    // --quit-answered: one answer kept in the record first, as a student's lesson keeps them.
    bool answered = mode != "--quit-answered";
    QuitWhenReady quitWhenReady([&] {
        StudentRecord* record = program.studentRecord();
        if (!record->isOpen()) return false;
        for (int n = 1; !answered && n <= state.LineCount; ++n)
            if (state.line(n).startsWith(QLatin1String("A:"))) {
                record->judged({n, QStringLiteral("2S"), Grade::Right});
                record->keepWaiting();
                answered = true;
            }
        return true;
    });
    program.indexWindow()->installEventFilter(mode == "--index" ? static_cast<QObject*>(&firstPaint)
                                                                : &quitWhenReady);
    program.startUp();
    return app.exec();
}
