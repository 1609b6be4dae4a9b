// The three windows as a student sees them, rendered offscreen and compared pixel for pixel with
// the pictures in tests/golden/. After an intended change, scripts/golden.sh renders them anew.
// A failure writes the picture rendered and a difference picture beside the build.
#include "FakeDialogs.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/Resume.h"
#include "core/lesson/ProgramState.h"
#include "ui/Appearance.h"
#include "ui/GLOSFRM.h"
#include "ui/INDEXFRM.h"
#include "ui/Program.h"
#include "ui/TBLFORM.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
const QString GoldenDir = QStringLiteral(SOURCE_DIR "/tests/golden/");

QImage rendered(QWidget* window) {
    QApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels in which two pictures differ, drawn red on a faded copy of the first; a size
// difference counts every pixel.
int differences(const QImage& expected, const QImage& actual, QImage* picture = nullptr) {
    if (expected.size() != actual.size()) return qMax(1, actual.width() * actual.height());
    QImage diff = expected.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const bool same = expected.pixel(x, y) == actual.pixel(x, y);
            count += same ? 0 : 1;
            const QColor faded = QColor(diff.pixel(x, y)).lighter(160);
            diff.setPixel(x, y, same ? faded.rgb() : qRgb(255, 0, 0));
        }
    }
    if (picture) *picture = diff;
    return count;
}
} // namespace

class TestGolden : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windows_data();
    void windows();
    void oneChangedPixelIsSeen();

private:
    // The window of `shot` after the student's actions that lead to it.
    QWidget* show(const QString& shot);
    void startLesson(int row);

    ProgramState state;
    FakeDialogs dialogs;
    std::unique_ptr<Program> program;
};

void TestGolden::initTestCase() {
    Appearance::SetUp(*qApp);
    TblForm::setFlashPauses(0, 0);
    state.ProgramFolder = QStringLiteral(SOURCE_DIR "/data/");
    program = std::make_unique<Program>(state, dialogs);
    SetCourseFromPath(state, QStringLiteral(SOURCE_DIR "/courses/L1START.lmc"));
    program->indexWindow()->startUp(); // a first run naming the course
}

void TestGolden::cleanupTestCase() {
    program.reset();
}

void TestGolden::startLesson(int row) {
    delete program->lessonWindow();
    program->startLesson(row);
}

QWidget* TestGolden::show(const QString& shot) {
    if (shot == "index") return program->indexWindow();
    if (shot == "glossary") {
        program->showGlossary();
        return program->glossaryWindow();
    }
    if (shot == "lesson-picture") {
        startLesson(0); // its first page shows the table
        return program->lessonWindow();
    }
    if (shot == "lesson-judged") {
        startLesson(0);
        TblForm* lesson = program->lessonWindow();
        auto* next = lesson->findChild<QPushButton*>("btn_Continue");
        next->click(); // on past the pause to the question
        QTest::keyClicks(lesson->findChild<QLineEdit*>("t_Answer"), "13");
        next->click();
        return lesson;
    }
    // The first page of the last lesson: a full deal, the vulnerability and an auction.
    startLesson(int(program->indexWindow()->screen().Lessons.size()) - 1);
    return program->lessonWindow();
}

void TestGolden::windows_data() {
    QTest::addColumn<QString>("shot");
    for (const char* shot : {"index", "lesson-picture", "lesson-judged", "lesson-deal", "glossary"})
        QTest::newRow(shot) << QString(shot);
}

void TestGolden::windows() {
    QFETCH(QString, shot);
    const QImage actual = rendered(show(shot));
    const QString goldenPath = GoldenDir + shot + ".png";
    if (qEnvironmentVariableIsSet("LUMETRIX_RENDER_GOLDEN")) {
        QVERIFY(actual.save(goldenPath));
        return;
    }
    const QImage golden(goldenPath);
    QVERIFY2(!golden.isNull(), qPrintable("no golden picture " + goldenPath));
    QImage diff;
    const int count = differences(golden, actual, &diff);
    if (count > 0) {
        QDir().mkpath("golden-failures");
        const QString base = QDir("golden-failures").absoluteFilePath(shot);
        actual.save(base + ".png");
        if (!diff.isNull()) diff.save(base + "-diff.png");
        QFAIL(qPrintable(QString("%1 pixels differ from %2; rendered: %3.png, difference: "
                                 "%3-diff.png")
                             .arg(count)
                             .arg(goldenPath, base)));
    }
}

void TestGolden::oneChangedPixelIsSeen() {
    const QImage golden = rendered(program->indexWindow());
    QImage changed = golden;
    changed.setPixel(10, 10, changed.pixel(10, 10) ^ 0x000001);
    QCOMPARE(differences(golden, golden), 0);
    QCOMPARE(differences(golden, changed), 1);
}

QTEST_MAIN(TestGolden)
#include "test_golden.moc"
