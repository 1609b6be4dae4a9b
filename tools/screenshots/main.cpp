// Takes the README's pictures of the windows: renders them offscreen into PNG files.
// usage: lumetrix-shots COURSE OUTDIR
#include "index/CourseLoader.h"
#include "index/INDEXFRM.h"
#include "index/Resume.h"
#include "lesson/TBLFORM.h"
#include "shared/Appearance.h"
#include "shared/Messages.h"
#include "shared/ProgramState.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {
// No dialog may wait for a click here: messages go to the terminal.
class PrintedDialogs : public Dialogs {
public:
    QString chooseCourseFile(QWidget*) override { return {}; }
    void showMessage(QWidget*, const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool viewTextFile(const QString&) override { return false; }
};

bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    return window->grab().save(path);
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumetrix-shots COURSE OUTDIR\n");
        return 2;
    }
    Appearance::SetUp(app);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    ProgramState state;
    PrintedDialogs dialogs;
    IndexForm index(state, dialogs);
    SetCourseFromPath(state, QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    index.loadCourse();
    bool ok = save(&index, out.filePath("index-window.png"));

    TblForm::setFlashPauses(0, 0);
    for (int lesson = 0; lesson < 2 && lesson < index.screen().Lessons.size(); ++lesson) {
        StartLesson(state, lesson);
        index.showLessonWindow();
        ok = save(index.lessonWindow(),
                  out.filePath(QString("lesson-window-%1.png").arg(lesson + 1))) &&
             ok;
        delete index.lessonWindow();
    }
    return ok ? 0 : 1;
}
