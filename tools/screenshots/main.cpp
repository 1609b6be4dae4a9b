// Renders the program's pictures offscreen: the README's pictures of the three windows, and
// the icon files for the desktop.
// usage: lumetrix-shots COURSE PROGRAMFOLDER OUTDIR
//        lumetrix-shots --icon FILE.png [SIZE]
#include "core/lesson/CourseInstall.h"
#include "core/lesson/Resume.h"
#include "core/lesson/ProgramState.h"
#include "gui/ProgramIcon.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/Messages.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace {
bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    return window->grab().save(path);
}

// The icon drawn at 32 pixels, its pixels enlarged whole for a larger size.
int saveIcon(const QString& path, int size) {
    const QImage icon = ProgramIconImage();
    if (size < icon.width() || size % icon.width() != 0) {
        std::fprintf(stderr, "lumetrix-shots: the icon size must be a multiple of %d\n",
                     icon.width());
        return 2;
    }
    const QImage enlarged = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return enlarged.save(path) ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && QByteArray(argv[1]) == "--icon")
        return saveIcon(QString::fromLocal8Bit(argv[2]), argc == 4 ? std::atoi(argv[3]) : 32);
    if (argc != 4) {
        std::fprintf(stderr, "usage: lumetrix-shots COURSE PROGRAMFOLDER OUTDIR\n"
                             "       lumetrix-shots --icon FILE.png [SIZE]\n");
        return 2;
    }
    Appearance::SetUp(app);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    ProgramState state;
    state.ProgramFolder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + u'/';
    UnattendedDialogs dialogs;
    Program program(state, dialogs);
    IndexForm& index = *program.indexWindow();
    SetCourseFromPath(state, QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    index.startUp(); // as a first run that names the course: instructions, then the course
    bool ok = save(&index, out.filePath("index-window.png"));

    // The first page of the first lesson and of the last: in the sample course, a picture and
    // then a full deal with its auction.
    TblForm::setFlashPauses(0, 0);
    const int lessons = int(index.screen().Lessons.size());
    const int shown[2] = {0, lessons - 1};
    for (int n = 0; n < 2 && lessons > 0; ++n) {
        program.startLesson(shown[n]);
        ok = save(program.lessonWindow(),
                  out.filePath(QString("lesson-window-%1.png").arg(n + 1))) &&
             ok;
        delete program.lessonWindow();
    }
    program.showGlossary();
    ok = save(program.glossaryWindow(), out.filePath("glossary-window.png")) && ok;
    return ok ? 0 : 1;
}
