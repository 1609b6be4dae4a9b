// The manual page of lmc documents the commands and options that lmc's own help lists, and no
// others.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {
using Commands = QMap<QString, QString>; // command -> "command --option ..." (sorted)

// Standard output of one lmc run. The exit status is handed out just when the caller passes a
// place for it, and standard error is not looked at.
QString help(const QStringList& arguments, int* status = nullptr) {
    QProcess lmc;
    lmc.start(LMC_PATH, arguments);
    if (!lmc.waitForFinished(60000)) qFatal("lmc did not finish");
    if (status) *status = lmc.exitCode();
    return QString::fromUtf8(lmc.readAllStandardOutput());
}

// The page's source writes hyphens as "\-". They are turned into plain ones so that namesIn can
// match options in it as it does in help text.
QString manualPage() {
    QFile page(SOURCE_DIR "/docs/man/lmc.1");
    if (!page.open(QIODevice::ReadOnly)) qFatal("cannot read the manual page of lmc");
    return QString::fromUtf8(page.readAll()).replace(QLatin1String("\\-"), QLatin1String("-"));
}

// The command and the options named in `text`, long and short, but --help and -h, which every
// command has.
QString namesIn(const QString& command, const QString& text) {
    // A hyphen counts when no word character or hyphen stands before it. So "double-dummy" names
    // no option, and "--dd" is found once, not again from its second hyphen.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    QStringList options;
    for (const auto& match : option.globalMatch(text))
        if (match.captured() != QLatin1String("--help") && match.captured() != QLatin1String("-h"))
            options << match.captured();
    // Sorting and dropping repeats makes the result independent of the order and number of
    // mentions: --lesson, --dd and --lesson again after pbn give "pbn --dd --lesson".
    options.sort();
    options.removeDuplicates();
    return (QStringList{command} + options).join(u' ');
}

// The commands of `lmc --help` (the indented lines under "Commands:") with the options of each
// command's own --help.
Commands listedByHelp() {
    Commands commands;
    const QStringList lines = help({"--help"}).split(u'\n');
    static const QRegularExpression entry(QStringLiteral("^\\s+([a-z]+)\\b"));
    // Without a "Commands:" line indexOf gives -1, n starts at 0 and the loop does not run;
    // initTestCase then reports the empty list. A blank line ends the list.
    for (qsizetype n = lines.indexOf(QStringLiteral("Commands:")) + 1;
         n > 0 && n < lines.size() && !lines[n].trimmed().isEmpty(); ++n) {
        const QString command = entry.match(lines[n]).captured(1);
        if (!command.isEmpty()) commands[command] = namesIn(command, help({command, "--help"}));
    }
    return commands;
}

// The commands of the manual page: one subsection each in its COMMANDS section, holding every
// option of the command.
Commands documentedByManual() {
    // Walks the page line by line, gathering text for the command whose subsection is open. A
    // command is stored when the next heading or the end of the page closes it.
    Commands commands;
    QString command, text, section;
    // Does nothing while no command is open. Clearing the name keeps the text of later sections
    // from being counted as a command's.
    const auto endCommand = [&] {
        if (!command.isEmpty()) commands[command] = namesIn(command, text);
        command.clear();
    };
    for (const QString& line : manualPage().split(u'\n')) {
        if (line.startsWith(QLatin1String(".SH "))) {
            endCommand();
            section = line.mid(4).trimmed();
        } else if (section == QLatin1String("COMMANDS") && line.startsWith(QLatin1String(".SS "))) {
            endCommand();
            // The first word of the heading, without quotes: .SS "pbn [--dd] FILE" gives pbn.
            command = line.mid(4).remove(u'"').section(u' ', 0, 0);
            // Starts the text afresh for this command, with the heading itself, so options shown
            // there count too.
            text = line;
        } else {
            // The newline keeps a hyphen at the start of a line from touching the word before it,
            // which would hide the option from namesIn.
            text += u'\n' + line;
        }
    }
    // No heading follows the last command if its section ends the page, so it is stored here.
    endCommand();
    return commands;
}
} // namespace

class TestManPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameCommandsAndOptions_data();
    void sameCommandsAndOptions();
    void versionAndShortHelp();

private:
    // Filled by initTestCase and then read by the data function of the comparison.
    Commands listed, documented;
};

// QtTest runs this before the other tests and skips them if it fails. Two empty maps would leave
// nothing to compare, so each is checked for a known command first.
void TestManPage::initTestCase() {
    listed = listedByHelp();
    documented = documentedByManual();
    QVERIFY2(listed.contains("check") && listed.contains("play"), "lmc --help lists no commands");
    QVERIFY2(documented.contains("check"), "the manual page has no COMMANDS section");
}

void TestManPage::sameCommandsAndOptions_data() {
    QTest::addColumn<QString>("inManual");
    QTest::addColumn<QString>("inHelp");
    // The union of both sides. A command known to one side alone gets a row in which a placeholder
    // stands for the other, so the comparison fails and says which side lacks it.
    QStringList commands = listed.keys() + documented.keys();
    commands.removeDuplicates();
    for (const QString& command : commands)
        QTest::newRow(qPrintable(command)) << documented.value(command, "(not in the manual page)")
                                           << listed.value(command, "(not in lmc --help)");
}

void TestManPage::sameCommandsAndOptions() {
    QFETCH(QString, inManual);
    QFETCH(QString, inHelp);
    QCOMPARE(inManual, inHelp);
}

void TestManPage::versionAndShortHelp() {
    int status = -1;
    // The literals around the version are joined at compile time, so the output must carry the
    // version this test was built with.
    QCOMPARE(help({"--version"}, &status), "lmc (Lumetrix) " LUMETRIX_VERSION "\n");
    QCOMPARE(status, 0);
    QCOMPARE(help({"-h"}, &status), help({"--help"}));
    QCOMPARE(status, 0);
    QCOMPARE(help({"new", "-h"}), help({"new", "--help"}));
    const QString manual = manualPage();
    // These are looked for in the page's source, font macros included, after manualPage has made
    // its hyphens plain.
    QVERIFY(manual.contains(".B lmc --version") && manual.contains(".BR --help \", \" -h"));
}

QTEST_GUILESS_MAIN(TestManPage)
#include "test_manpage.moc"
