// The index window: layout, course choice, the lesson list and its painting.
#include "ui/INDEXFRM.h"

#include "core/lesson/CourseInstall.h"
#include "core/lesson/IndexLayout.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"
#include "core/lesson/SpokenText.h"
#include "gui/Borders.h"
#include "gui/LegacyFont.h"
#include "ui/Accessibility.h"
#include "ui/Appearance.h"
#include "ui/BoxLabel.h"
#include "ui/Messages.h"
#include "ui/ProgressMarks.h"
#include "ui/WidgetTwips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

// Runs the window in which a course is loaded and a lesson is chosen. Loading and Resume work on
// `state` and `index`, render copies `index` to the widgets, and a row change in the list goes
// back into `index.Selected`, which Lessons_Start reads. The start-up, the file dialog and the
// timed reload all load through loadCourseBusy. Starting, resuming, reviewing and quitting leave
// here as signals, sent once `state` and `index` are ready for the receiver.
QString InstructionText() {
    return QStringLiteral("Course Selected\r\r\rLoad a Course, then double-click in the box on the "
                          "right to select a lesson.\r\rOr click Resume to continue a lesson.");
}

namespace {
// The window becomes the parent and so the owner of the control, which is why nothing here deletes
// one.
template <typename Control> Control* make(QWidget* window, const char* name, const QRect& twips) {
    auto* control = new Control(window);
    control->setObjectName(QLatin1String(name));
    Twips::place(control, twips);
    return control;
}

// An ampersand in the caption makes the next letter the Alt shortcut, so the letters must differ
// within the window: Review takes v because Resume has R.
QPushButton* button(QWidget* window, const char* name, const QString& caption, const QRect& twips) {
    auto* b = make<QPushButton>(window, name, twips);
    b->setText(caption);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

template <typename Kind = QLabel>
QLabel* label(QWidget* window, const char* name, const QRect& twips, const QColor& background) {
    QLabel* l = make<Kind>(window, name, twips);
    // Left to itself, QLabel guesses the format and would draw a course title that looks like
    // markup as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Appearance::SetBackground(l, background);
    return l;
}
} // namespace

IndexForm::IndexForm(ProgramState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state(state), dialogBoxes(dialogs) {
    Accessibility::Present(this, QAccessible::Window);
    setObjectName(QStringLiteral("IndexForm"));
    setWindowTitle(QStringLiteral("Pemberlin Bridge Tutor - Lesson Index"));
    Appearance::SetBackground(this, Appearance::LightGrey);
    // The client area, placed near the top-left corner of the screen; it never rearranges.
    Twips::place(this, {60, 315, 9480, 6810});
    buildControls();
}

void IndexForm::buildControls() {
    Command1 =
        button(this, "Command1", QStringLiteral("&Load a Pemberlin Course"), {165, 405, 2445, 330});
    L_LessonDir = label<BoxLabel>(this, "L_LessonDir", IndexLayout::CourseBox,
                                  Appearance::SystemBackground());
    Accessibility::PresentText(L_LessonDir, QStringLiteral("Course"));
    Label1 = label(this, "Label1", {480, 1500, 1830, 2790}, Appearance::LightGrey);
    Accessibility::PresentText(Label1, QStringLiteral("Instructions"));
    b_Resume = button(this, "b_Resume", QStringLiteral("&Resume"), {735, 4320, 1215, 375});
    // In the free space below Resume, shown once the course has a record.
    b_Review = button(this, "b_Review", QStringLiteral("Re&view"), {735, 4800, 1215, 375});
    b_Review->hide();
    b_Help = button(this, "b_Help", QStringLiteral("&Help"), {720, 5310, 1215, 345});
    bQuit = button(this, "bQuit", QStringLiteral("&Quit"), {720, 5775, 1215, 345});
    Label2 = label(this, "Label2", {630, 6360, 1380, 180}, Appearance::LightGrey);
    Label2->setText(QStringLiteral("version " LUMETRIX_VERSION));

    Lessons = make<QListWidget>(this, "Lessons", {2955, 390, 6075, 5730});
    // A screen reader's press on an entry does what a double-click does; the list, as it
    // takes the focus, tells the window at a glance.
    Accessibility::PresentActivatableList(
        Lessons,
        [this](int row) {
            Lessons->setCurrentRow(row);
            Lessons_Start();
        },
        [this] { return glance(); });
    Lessons->setFont(LegacyFont(12, true));
    Lessons->setAccessibleName(QStringLiteral("Lessons"));
    Lessons->setSelectionMode(QAbstractItemView::SingleSelection);
    Lessons->setSortingEnabled(false);
    // One line each in one font: measuring the first entry serves for all, which keeps a
    // course of a thousand lessons from costing a thousand text measurements at start-up.
    Lessons->setUniformItemSizes(true);
    ProgressMarks::Install(Lessons);
    Lessons->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);

    // Tab order: Lessons first, then the buttons down the left as they stand, Quit last.
    setTabOrder(Lessons, Command1);
    setTabOrder(Command1, b_Resume);
    setTabOrder(b_Resume, b_Review);
    setTabOrder(b_Review, b_Help);
    setTabOrder(b_Help, bQuit);
    Lessons->setFocus();

    connect(Command1, &QPushButton::clicked, this, &IndexForm::Command1_Click);
    connect(Lessons, &QListWidget::itemDoubleClicked, this, &IndexForm::Lessons_Start);
    connect(Lessons, &QListWidget::currentRowChanged, this, [this](int row) {
        index.Selected = row;
        justLoaded = false;
    });
    connect(Timer1, &QTimer::timeout, this, &IndexForm::Timer1_Timer);
    connect(bQuit, &QPushButton::clicked, this, &QWidget::close);
    connect(b_Help, &QPushButton::clicked, this, &IndexForm::b_Help_Click);
    connect(b_Resume, &QPushButton::clicked, this, &IndexForm::b_Resume_Click);
    connect(b_Review, &QPushButton::clicked, this, [this] {
        if (!lessonBusy()) emit reviewRequested();
    });
}

void IndexForm::showProgress(const QStringList& marks, const QStringList& descriptions) {
    ProgressMarks::Show(Lessons, marks, descriptions);
}

void IndexForm::showReview(bool shown, int due) {
    b_Review->setVisible(shown);
    b_Review->setEnabled(due > 0);
    b_Review->setText(due > 0 ? QStringLiteral("Re&view (%1)").arg(due)
                              : QStringLiteral("Re&view"));
    b_Review->setAccessibleDescription(DueInWords(due));
    reviewDue = shown ? due : -1;
}

QString IndexForm::glance() const {
    IndexGlance seen;
    seen.course = index.LessonDirCaption;
    seen.lessons = int(index.Lessons.size());
    seen.loaded = justLoaded;
    if (const QListWidgetItem* selected = Lessons->currentItem();
        selected && !seen.course.isEmpty()) {
        seen.selected = Lessons->currentRow();
        seen.lessonTitle = selected->text();
        seen.progress = selected->data(Qt::AccessibleDescriptionRole).toString();
    }
    seen.due = reviewDue;
    return IndexInWords(seen);
}

void IndexForm::render() {
    // Clearing and refilling the list would otherwise report row changes, and their handler would
    // overwrite index.Selected before it is read below.
    const QSignalBlocker blocker(Lessons);
    L_LessonDir->setText(index.LessonDirCaption);
    QStringList shown;
    for (int row = 0; row < Lessons->count(); ++row) shown << Lessons->item(row)->text();
    // The items are rebuilt only when the titles differ, so a render after Resume in the same
    // course keeps them and the scroll position.
    if (shown != index.Lessons) {
        Lessons->clear();
        Lessons->addItems(index.Lessons);
    }
    Lessons->setCurrentRow(index.Selected);
    // A row of -1 stands for no lesson chosen; the highlight has to go as well as the current row.
    if (index.Selected < 0) Lessons->clearSelection();
}

void IndexForm::selectLesson(int row) {
    if (row < 0 || row >= Lessons->count()) return;
    index.Selected = row;
    const QSignalBlocker blocker(Lessons);
    Lessons->setCurrentRow(row);
}

void IndexForm::startUp() {
    LoadResult loaded;
    if (QFileInfo(state.SettingsFile).isFile())
        ReadSettings(state);
    else
        index.Lessons = ReadIntroduction(state.ProgramFolder);
    // Puts the introduction, if it was read, in the list before a load shows the window. Without a
    // course name no load follows, and the test of loaded.ok sees LoadResult's default.
    render();
    if (!state.CourseName.isEmpty()) loaded = loadCourseBusy();
    // The course's message comes before the instructions are set, as the load step orders it.
    if (!loaded.ok) dialogBoxes.showMessage(this, loaded.message);
    Label1->setText(DisplayText(InstructionText()));
}

// An empty path loads the course named in `state`, any other path that file. A failure is returned
// rather than shown, so that each caller chooses when its message appears.
LoadResult IndexForm::loadCourseBusy(const QString& path) {
    if (!isVisible()) show(); // the window is up before a long read
    LateBusyCursor busy;
    // The load keeps the event loop from running, so no timer could switch the cursor; the loader
    // has to call back for the elapsed time to be checked.
    const LoadProgress progress = [&busy] { busy.check(); };
    const LoadResult result = path.isEmpty() ? LoadCourse(state, index, progress)
                                             : LoadCourseFile(state, index, path, progress);
    // Catches a load that passed the limit after its last report: at 150 ms against a limit of
    // 100, the hourglass still covers render and the signal below.
    busy.check();
    render();
    // Enter then starts the selected lesson instead of opening the file dialog again.
    if (result.ok) Lessons->setFocus();
    // Sent after render, so that a receiver that calls showProgress finds the new course's rows in
    // the list.
    if (result.ok) emit courseLoaded();
    return result;
}

void IndexForm::loadCourse(const QString& path) {
    const LoadResult result = loadCourseBusy(path);
    if (!result.ok) {
        dialogBoxes.showMessage(this, result.message);
        return;
    }
    justLoaded = true;
    // Told by the list as it takes the focus; when it has it already, at the Load button.
    Accessibility::TellByFocus(Lessons, glance(), Command1);
}

void IndexForm::b_Help_Click() {
    // The name is appended directly, so ProgramFolder has to end with a separator.
    const QString help = state.ProgramFolder + QStringLiteral("LUMETRIX.TXT");
    if (!QFileInfo::exists(help)) {
        dialogBoxes.showMessage(this, QStringLiteral("The LUMETRIX.TXT file was not found in ") +
                                          state.ProgramFolder +
                                          QStringLiteral("\rIf it is in another directory, find it "
                                                         "and load it into NOTEPAD."));
        return;
    }
    // The program's own sentence names a viewer this system does not have; the line after it
    // says which viewer was tried on which file, and what happened.
    dialogBoxes.viewTextFile(this, help, [this](const QString& whatHappened) {
        // This can run well after b_Help_Click has returned, as StandardDialogs does not wait for
        // the viewer. The window is the context of its connections, so nothing is called once the
        // window is destroyed.
        dialogBoxes.showMessage(this, QStringLiteral("NOTEPAD.EXE could not be found for viewing "
                                                     "the LUMETRIX.TXT file. Use some other file "
                                                     "viewing utility to view the file.\r") +
                                          whatHappened + u'.');
    });
}

void IndexForm::b_Resume_Click() {
    if (lessonBusy()) return;
    justLoaded = false;
    emit resumeRequested();
}

void IndexForm::Command1_Click() {
    if (lessonBusy()) return;
    const QString path = dialogBoxes.chooseCourseFile(this);
    // The dialog was cancelled. Passed on, the empty path would mean a reload of the current
    // course.
    if (path.isEmpty()) return;
    loadCourse(path);
}

void IndexForm::Lessons_Start() {
    if (lessonBusy()) return;
    justLoaded = false;
    const BusyCursor busy;
    emit lessonRequested(index.Selected);
}

// The test must hold a callable: it is called without a check, and an empty std::function would
// throw.
void IndexForm::setLessonBusy(std::function<bool()> test) {
    lessonBusy = std::move(test);
}

void IndexForm::reloadSoon() {
    // Starting a running timer only restarts it, so two requests before it fires give one reload.
    Timer1->start();
}

void IndexForm::Timer1_Timer() {
    // Stopped before the load, because a message box there runs its own event loop, in which the 1
    // ms timer would fire again and start another load.
    Timer1->stop();
    loadCourse();
}

bool IndexForm::eventFilter(QObject* watched, QEvent* event) {
    // The news of a load is told once: the student moved on. (The window's own comings and
    // goings, the file dialog's among them, are no moving on.)
    if (watched == Lessons && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        justLoaded = false;
    if (watched == Lessons && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Lessons_Start();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With a screen reader, the window that comes to the front has the focus in the list, which
// tells the window at a glance (set before the toolkit gives the focus back).
void IndexForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && QAccessible::isActive())
        Lessons->setFocus(Qt::ActiveWindowFocusReason);
    QWidget::changeEvent(event);
}

void IndexForm::closeForQuit() {
    // Set first, because close() calls closeEvent before it returns.
    quitAccepted = true;
    close();
}

void IndexForm::closeEvent(QCloseEvent* event) {
    // The quit closes the window through closeForQuit: at once, from inside this call, or
    // once a running lesson step has ended.
    if (!quitAccepted) emit quitRequested();
    // Read after the signal: if a receiver has called closeForQuit by now, this same event is
    // accepted. If not, the window stays open until closeForQuit is called later.
    event->setAccepted(quitAccepted);
}

void IndexForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // From here on the painter takes twips, the unit the controls were placed in.
    painter.scale(1.0 / Twips::PerPixel, 1.0 / Twips::PerPixel);
    // Child widgets are painted over their parent, so only what falls outside the label's and the
    // list's own rectangles stays visible.
    DrawDropShadow(painter, Twips::of(L_LessonDir));
    DrawSunkenFrame(painter, Twips::of(Lessons));
}
