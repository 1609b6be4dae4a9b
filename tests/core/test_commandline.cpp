// The tutor's command line: the version, the usage, a course file, the toolkit's options
// passed over and everything else refused.
#include "core/settings/CommandLine.h"

#include <QDir>
#include <QtTest>

// Checks what ReadCommandLine makes of a list of arguments: whether to run, show the version, show
// the help or report misuse. Each row gives the arguments and the whole result expected, so a
// field that does not belong to the action has to be empty. The list starts with the first real
// argument, without the program's name.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

void TestCommandLine::read_data() {
    using A = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<A>("action");
    QTest::addColumn<QString>("course");  // Run: the course to open
    QTest::addColumn<QString>("problem"); // Misuse: what is told
    QTest::newRow("nothing") << QStringList{} << A::Run << ""
                             << "";
    QTest::newRow("--version") << QStringList{"--version"} << A::Version << ""
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << A::Version << ""
                        << "";
    QTest::newRow("--help") << QStringList{"--help"} << A::Help << ""
                            << "";
    // Help wins over a course named before it, and the course is dropped from the result.
    QTest::newRow("-h after a course") << QStringList{"/c/X.lmc", "-h"} << A::Help << ""
                                       << "";
    QTest::newRow("a course") << QStringList{"/c/X.LMC"} << A::Run << "/c/X.LMC"
                              << "";
    // The windows start in another folder than the shell's (run.sh's in the courses folder).
    QTest::newRow("a course named from the current folder")
        << QStringList{"courses/L1START.lmc"} << A::Run
        << QDir::current().absoluteFilePath("courses/L1START.lmc") << "";
    // -platform takes the next argument as its value, -style carries its own after the equals
    // sign, and --reverse has none. What is left is the course.
    QTest::newRow("the toolkit's options with their values")
        << QStringList{"-platform", "offscreen", "/c/X.lmc", "-style=fusion", "--reverse"} << A::Run
        << "/c/X.lmc"
        << "";
    // The option takes the next argument whatever it looks like. Here --help is a window title, so
    // the action is Run and not Help.
    QTest::newRow("a value that looks like an option")
        << QStringList{"-qwindowtitle", "--help"} << A::Run << ""
        << "";
    // After the two dashes a leading dash no longer makes an option, so a file with such a name
    // can be opened.
    QTest::newRow("a course after --") << QStringList{"--", "-odd.lmc"} << A::Run
                                       << QDir::current().absoluteFilePath("-odd.lmc") << "";
    QTest::newRow("unknown option") << QStringList{"--versoin"} << A::Misuse << ""
                                    << "unknown option --versoin";
    // Misuse leaves the course empty, even when a good one came first.
    QTest::newRow("unknown option after a course")
        << QStringList{"/c/X.lmc", "-x"} << A::Misuse << ""
        << "unknown option -x";
    QTest::newRow("a toolkit option without its value")
        << QStringList{"-platform"} << A::Misuse << ""
        << "the option -platform needs a value";
    QTest::newRow("two courses") << QStringList{"/c/X.lmc", "/c/Y.lmc"} << A::Misuse << ""
                                 << "more than one course file given";
}

void TestCommandLine::read() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, course);
    QFETCH(QString, problem);
    const CommandLine read = ReadCommandLine(arguments);
    QCOMPARE(read.action, action);
    QCOMPARE(read.course, course);
    QCOMPARE(read.problem, problem);
}

// No application object is made, so the toolkit's options reach the reader only as the strings in
// the table.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
