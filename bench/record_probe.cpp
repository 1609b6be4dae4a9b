// A large student's record, and what it costs the index window to show its marks.
//   record_probe --make FOLDER N [HUGE_MB]   writes FOLDER/RECORD.LMC (100 lessons of 10
//       questions) and FOLDER/data/lumetrix/record.sqlite with N judgements of them, and one
//       more whose typed text is HUGE_MB megabytes
//   record_probe --window FOLDER   opens the index window on them (offscreen), waits for the
//       marks and prints the longest time the window's thread was kept from its events
//       (gap_ms), the time to the marks (marks_ms) and the peak memory (peak_mb)
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"
#include "record/Record.h"
#include "ui/Appearance.h"
#include "ui/INDEXFRM.h"
#include "ui/Messages.h"
#include "ui/Program.h"
#include "ui/StudentRecord.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
constexpr int Lessons = 100, PerLesson = 10;

QString recordOf(const QString& folder) {
    return folder + QStringLiteral("/data/lumetrix/record.sqlite");
}

void writeCourse(const QString& folder) {
    QStringList lines{QStringLiteral("Record bench"), QStringLiteral("x")};
    for (int l = 1; l <= Lessons; ++l) lines << QStringLiteral("Lesson %1").arg(l);
    lines << QStringLiteral("//") << QString();
    for (int l = 1; l <= Lessons; ++l) {
        lines << QStringLiteral("Lesson %1:").arg(l) << QString();
        for (int q = 0; q < PerLesson; ++q)
            lines << QStringLiteral("Yes?") << QStringLiteral("A: Yes");
        lines << QStringLiteral("//") << QString();
    }
    lines << QStringLiteral("[End]");
    QFile file(folder + QStringLiteral("/RECORD.LMC"));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the course");
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

// The judgements go in by SQL, all in one transaction: the program's own writes, one
// transaction each, would take minutes for a million.
void writeRecord(const QString& folder, long long count, int hugeMb) {
    QFile::remove(recordOf(folder));
    { Record::open(recordOf(folder)); } // the program's own schema
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(recordOf(folder));
    if (!db.open()) qFatal("cannot open the record");
    const QString statements[] = {
        QStringLiteral("BEGIN"),
        QStringLiteral(
            "INSERT INTO course (file_name, title) VALUES ('RECORD.LMC', 'Record bench')"),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO question (course, lesson_title, answer_line, occurrence,"
            " lesson_number) SELECT 1, 'Lesson ' || (i / %2 + 1), 'A: Yes', i % %2 + 1,"
            " i / %2 + 1 FROM n")
            .arg(Lessons * PerLesson - 1)
            .arg(PerLesson),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO judgement (question, time, grade, hinted, review, typed)"
            " SELECT i % %2 + 1, strftime('%Y-%m-%dT%H:%M:%S.000+00:00', 'now', '-' ||"
            " ((%1 - i) / 2500) || ' days'), CASE i % 3 WHEN 0 THEN 'wrong' WHEN 1"
            " THEN 'right' ELSE 'acceptable' END, i % 7 = 0, i % 2, 'yes' FROM n")
            .arg(count - 1)
            .arg(Lessons * PerLesson),
        QStringLiteral("INSERT INTO judgement (question, time, grade, hinted, review, typed)"
                       " VALUES (1, strftime('%Y-%m-%dT%H:%M:%S.000+00:00', 'now'), 'wrong', 0,"
                       " 0, printf('%.*c', %1, 'x'))")
            .arg(qint64(hugeMb) * 1000000),
        QStringLiteral("COMMIT"),
    };
    QSqlQuery query(db);
    for (const QString& sql : statements) {
        if (sql.contains(QLatin1String("printf")) && hugeMb == 0) continue;
        if (count == 0 && sql.contains(QLatin1String("INSERT INTO judgement"))) continue;
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    }
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

int window(int argc, char* argv[], const QString& folder) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Appearance::SetUp(app);
    UnattendedDialogs dialogs;
    ProgramState state;
    state.ProgramFolder = folder + u'/';
    Program program(state, dialogs, RecordLocation{recordOf(folder), {}});
    SetCourseFromPath(state, folder + QStringLiteral("/RECORD.LMC"));
    QElapsedTimer clock, sinceTick;
    double longestGap = 0, marksAt = -1;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = qMax(longestGap, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    QObject::connect(program.studentRecord(), &StudentRecord::progressChanged, [&] {
        if (marksAt < 0) marksAt = clock.nsecsElapsed() / 1e6;
        QTimer::singleShot(50, &app, &QApplication::quit); // a few more ticks after the marks
    });
    clock.start();
    sinceTick.start();
    tick.start();
    program.startUp();
    QTimer::singleShot(20000, &app, &QApplication::quit);
    app.exec();
    std::printf("{\"gap_ms\": %.1f, \"marks_ms\": %.1f, \"peak_mb\": %.1f}\n", longestGap, marksAt,
                peakMegabytes());
    return marksAt < 0 ? 1 : 0;
}
} // namespace

int main(int argc, char* argv[]) {
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--make" && (argc == 4 || argc == 5)) {
        QCoreApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder);
        writeCourse(folder);
        writeRecord(folder, QByteArray(argv[3]).toLongLong(), argc == 5 ? atoi(argv[4]) : 0);
        return 0;
    }
    if (mode == "--window" && argc == 3) return window(argc, argv, QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: record_probe --make FOLDER N [HUGE_MB] | --window FOLDER\n");
    return 2;
}
