// Reading the tutor's command line.
#include "core/settings/CommandLine.h"

#include <QFileInfo>

namespace {
// The toolkit's options that take a value, as the next argument or after "=".
const QStringList ValuedToolkitOptions{QStringLiteral("platform"),
                                       QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"),
                                       QStringLiteral("plugin"),
                                       QStringLiteral("qwindowgeometry"),
                                       QStringLiteral("geometry"),
                                       QStringLiteral("qwindowicon"),
                                       QStringLiteral("icon"),
                                       QStringLiteral("qwindowtitle"),
                                       QStringLiteral("title"),
                                       QStringLiteral("session"),
                                       QStringLiteral("display"),
                                       QStringLiteral("name"),
                                       QStringLiteral("style"),
                                       QStringLiteral("stylesheet")};
// The toolkit's options that stand alone.
const QStringList PlainToolkitOptions{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("sync"), QStringLiteral("nograb"),
                                      QStringLiteral("dograb")};

// The name of an option written -name, --name or -name=value; empty for any other argument.
QString optionName(const QString& argument) {
    // A lone "-" gives no name and so counts as a course file. "--" gives none either, since
    // nothing is left after its dashes.
    if (!argument.startsWith(u'-') || argument == QLatin1String("-")) return {};
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // Without a "=" the index is -1, and left() with a negative length returns the whole name:
    // "--style=fusion" and "-style" both give "style".
    return name.left(name.indexOf(u'='));
}

// Starts from a fresh result, so a course or action read before the fault is not carried along.
CommandLine misuse(const QString& problem) {
    CommandLine misused;
    misused.action = CommandLine::Action::Misuse;
    misused.problem = problem;
    return misused;
}
} // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    CommandLine read;
    QStringList courses;
    bool optionsEnded = false;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        const QString& argument = arguments[n];
        // After "--" no argument has a name, so "-- -v" opens a file called "-v".
        const QString name = optionsEnded ? QString() : optionName(argument);
        // Must be tested before the empty name below, or the first "--" would be taken for a
        // course. A second "--" is one.
        if (argument == QLatin1String("--") && !optionsEnded) {
            optionsEnded = true;
        } else if (name.isEmpty()) {
            courses << argument;
        } else if (name == QLatin1String("version") || name == QLatin1String("v")) {
            // The first of version, help or a faulty option decides, as nothing after it is read:
            // "-v --bogus" gives the version, "--bogus -v" a misuse.
            read.action = CommandLine::Action::Version;
            return read;
        } else if (name == QLatin1String("help") || name == QLatin1String("h")) {
            read.action = CommandLine::Action::Help;
            return read;
        } else if (ValuedToolkitOptions.contains(name)) {
            const bool valueAttached = argument.contains(u'=');
            // The increment steps over the value unread, even one with a dash: in "-title -v" the
            // "-v" is the title. With "=" it must not run, or the next argument would be lost. An
            // option in last place brings n to the size, and its value is missing.
            if (!valueAttached && ++n == arguments.size())
                return misuse(QStringLiteral("the option %1 needs a value").arg(argument));
        } else if (!PlainToolkitOptions.contains(name)) {
            return misuse(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    // Counted only after the loop, so a version or help request still wins over two course files.
    if (courses.size() > 1) return misuse(QStringLiteral("more than one course file given"));
    // A relative path is resolved against the current folder. Whether the file exists is not
    // checked here.
    if (!courses.isEmpty()) read.course = QFileInfo(courses.first()).absoluteFilePath();
    return read;
}

QString UsageText() {
    return QStringLiteral(
        "usage: lumetrix [OPTION...] [COURSE.lmc]\n"
        "\n"
        "The tutor for contract bridge. A course file given opens as Load opens it, and\n"
        "becomes the course in use.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "\n"
        "The options of the Qt toolkit work too, such as -platform NAME and -style NAME.\n");
}

QString VersionText() {
    // The version macro must be a quoted string literal, because it is joined to its neighbours at
    // compile time.
    return QStringLiteral("lumetrix (Lumetrix) " LUMETRIX_VERSION "\n");
}
