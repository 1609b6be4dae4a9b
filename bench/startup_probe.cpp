// The start-up measured from outside: the program's own start-up up to the first paint of the
// index window with the last course loaded, or, as the baseline, an empty window.
// usage: startup_probe --index | --empty | --label
//        startup_probe --prepare FOLDER   writes the course and a settings file naming it, for
//                                         XDG_CONFIG_HOME=FOLDER/config
#include "CourseMaker.h"
#include "index/INDEXFRM.h"
#include "index/Startup.h"
#include "shared/Appearance.h"
#include "shared/Messages.h"
#include "shared/ProgramState.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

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
} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--prepare") {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder + QStringLiteral("/config/lumetrix"));
        WriteLargeCourse(folder + QStringLiteral("/BENCH.LMC"));
        WriteSettingsFile(folder + QStringLiteral("/config/lumetrix/Lumetrix.INI"), folder + u'/',
                          50);
        return 0;
    }
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    if (argc == 2 && (QByteArray(argv[1]) == "--empty" || QByteArray(argv[1]) == "--label")) {
        // The second baseline shows one line of text, which is what loads the font database.
        QWidget window;
        if (QByteArray(argv[1]) == "--label") new QLabel(QStringLiteral("Lumetrix"), &window);
        window.installEventFilter(&firstPaint);
        window.show();
        return app.exec();
    }
    // The same start-up as the program's main.
    Appearance::SetUp(app);
    ProgramState state;
    LocateProgramFiles(state, QCoreApplication::applicationDirPath());
    UnattendedDialogs dialogs;
    IndexForm index(state, dialogs);
    index.installEventFilter(&firstPaint);
    index.startUp();
    index.show();
    return app.exec();
}
