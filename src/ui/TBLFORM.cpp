// The lesson window: layout, rendering of the player's screen, buttons, font size, the flash.
#include "ui/TBLFORM.h"

#include "core/lesson/LessonLayout.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Session.h"
#include "core/lesson/SpokenText.h"
#include "core/settings/FontStep.h"
#include "gui/Borders.h"
#include "gui/LegacyFont.h"
#include "gui/LessonPicture.h"
#include "gui/SuitPicture.h"
#include "ui/Accessibility.h"
#include "ui/Appearance.h"
#include "ui/BoxLabel.h"
#include "ui/LessonPage.h"
#include "ui/Messages.h"
#include "ui/WidgetTwips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {
// A label that reports clicks: the font-size markers and the hidden reload area. A click is a
// left-button press and its release over the label; the second press of a double-click is
// the double-click, which these labels do not handle, so a double-click acts once.
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed = event->button() == Qt::LeftButton;
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { pressed = false; }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed = false;
        if (click) onClick();
    }

private:
    std::function<void()> onClick;
    bool pressed = false;
};

// Spade, heart, diamond and club beside the North and South hands.
class SuitBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawSuitColumn(painter, QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The lesson picture at its own size, inside a single-line border.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, const QPixmap& picture) : QWidget(parent), picture(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int border = LessonLayout::PictureBorder;
        QPainter painter(this);
        painter.drawPixmap(border, border, picture);
        painter.setPen(QPen(Qt::black, border));
        painter.drawRect(rect().adjusted(0, 0, -border, -border));
    }

private:
    const QPixmap& picture;
};

template <typename Control, typename... Args>
Control* place(QWidget* parent, const char* name, const QRect& twips, Args&&... args) {
    auto* control = new Control(parent, std::forward<Args>(args)...);
    control->setObjectName(QLatin1String(name));
    Twips::place(control, twips);
    return control;
}

QLabel* styled(QLabel* l, const QColor& background, Qt::Alignment alignment = Qt::AlignLeft) {
    l->setTextFormat(Qt::PlainText); // course lines are never markup
    l->setWordWrap(true);
    l->setAlignment(alignment | Qt::AlignTop);
    Appearance::SetBackground(l, background);
    return l;
}

QLabel* label(QWidget* parent, const char* name, const QRect& twips, const QColor& background,
              Qt::Alignment alignment = Qt::AlignLeft, bool border = false) {
    QLabel* l = border ? place<BoxLabel>(parent, name, twips) : place<QLabel>(parent, name, twips);
    return styled(l, background, alignment);
}

// A bordered panel; its children are placed from the inside of the border and clipped there.
QWidget* panel(QWidget* parent, const char* name, const QRect& twips, const QColor& background,
               QWidget** inside) {
    auto* frame = place<QFrame>(parent, name, twips);
    Accessibility::Present(frame, QAccessible::Grouping);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(LessonLayout::PanelBorder);
    Appearance::SetBackground(frame, background);
    *inside = new QWidget(frame);
    Accessibility::Present(*inside, QAccessible::Client); // a plain holder, which can hide some
    (*inside)->setGeometry(frame->contentsRect());
    return frame;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = place<QPushButton>(parent, name, QRect(left, 90, 1065, 315));
    b->setText(caption);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

} // namespace

int TblForm::flashBlankMs = 50;
int TblForm::flashTitleMs = 100;

TblForm::TblForm(Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), session(session), state(session.state()), dialogs(dialogs) {
    Accessibility::Present(this, QAccessible::Window);
    setObjectName(QStringLiteral("TblForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    Appearance::SetBackground(this, Appearance::LightGrey);
    Twips::place(this, {30, 300, 9480, 6825});
    buildTable();
    buildTextColumn();
    setTabOrder(t_Answer, btn_Continue);
    setTabOrder(btn_Continue, btn_Back);
    setTabOrder(btn_Back, btn_Index);
    setTabOrder(btn_Index, btn_Quit);
    setTabOrder(btn_Quit, btn_Glossary);
    flashTimer = new QTimer(this);
    flashTimer->setSingleShot(true);
    flashTimer->setTimerType(Qt::PreciseTimer);
    connect(flashTimer, &QTimer::timeout, this, &TblForm::nextFlashChange);
    setTabOrder(btn_Glossary, p_LessonText);
    t_Answer->installEventFilter(this);
    for (QWidget* reading : tableReadings) reading->installEventFilter(this);
    session.setHost(this);
}

TblForm::~TblForm() {
    session.setHost(nullptr);
}

void TblForm::buildTable() {
    const QColor system = Appearance::SystemBackground();
    const QColor grey = Appearance::LightGrey;
    const QRect hands[4] = {LessonLayout::SouthHand,
                            {90, 1410, 1305, 810},
                            {765, 300, 1380, 810},
                            {1560, 1410, 1275, 810}};
    const char* handNames[4] = {"L_Hands(1)", "L_Hands(2)", "L_Hands(3)", "L_Hands(4)"};
    for (int seat = 0; seat < 4; ++seat) {
        QLabel* hand = label(this, handNames[seat], hands[seat], system, Qt::AlignLeft, true);
        const Seat at = Seats[seat];
        Accessibility::PresentText(hand, SeatName(at) + QStringLiteral(" hand"),
                                   [hand, at] { return HandReading(at, hand->text()); });
        L_Hands[seat] = hand;
    }
    // The suit symbols only decorate: each row of a hand names its suit.
    for (QWidget* suits : {place<SuitBox>(this, "p_Suits", {435, 315, 315, 780}),
                           place<SuitBox>(this, "Picture1", {375, 2490, 315, 780})}) {
        Accessibility::Hide(suits);
        Appearance::SetBackground(suits, grey);
    }

    L_Vul = label(this, "L_Vul", LessonLayout::Vulnerability, grey, Qt::AlignHCenter);
    Accessibility::PresentText(L_Vul, QStringLiteral("Vulnerability"),
                               [this] { return VulnerabilityReading(L_Vul->text()); });

    QWidget* bidBox = nullptr;
    p_BidBox = panel(this, "p_BidBox", {120, 3780, 2595, 2205}, system, &bidBox);
    p_BidBox->setAccessibleName(QStringLiteral("Bidding"));
    // The heading reads the whole auction in call order; the columns are only its picture.
    QLabel* heading = label(bidBox, "L_BidHead", {45, 45, 2520, 240}, system);
    Accessibility::PresentText(heading, QStringLiteral("Auction"),
                               [this] { return AuctionReading(session.screen().bids); });
    heading->setText(QStringLiteral("South   West    North    East"));
    heading->setBuddy(p_BidBox); // it heads the grid (not read again as the panel's text)
    const QRect columns[4] = {
        {0, 300, 570, 2055}, {570, 285, 690, 2055}, {1215, 285, 720, 2055}, {1980, 285, 540, 2055}};
    const char* bidNames[4] = {"L_Bids(1)", "L_Bids(2)", "L_Bids(3)", "L_Bids(4)"};
    for (int seat = 0; seat < 4; ++seat) {
        L_Bids[seat] = label(bidBox, bidNames[seat], columns[seat], system, Qt::AlignHCenter);
        Accessibility::Hide(L_Bids[seat]);
    }
    // A key for each of the table's readings, which takes the focus there to be read: the
    // labels stay out of the Tab order.
    // The latest change on the table, read again: a label of the window's colour in a corner,
    // with no text of its own.
    L_TableNews = label(this, "L_TableNews", {0, 0, Twips::PerPixel, Twips::PerPixel}, grey);
    Accessibility::PresentText(L_TableNews, QStringLiteral("Table change"), [this] {
        return tableNews.isEmpty() ? QStringLiteral("No change on the table yet") : tableNews;
    });
    const std::pair<QLabel*, Qt::Key> readings[] = {
        {L_Hands[2], Qt::Key_N}, {L_Hands[3], Qt::Key_E}, {L_Hands[0], Qt::Key_S},
        {L_Hands[1], Qt::Key_W}, {L_Vul, Qt::Key_V},      {heading, Qt::Key_A},
        {L_TableNews, Qt::Key_T}};
    for (const auto& [reading, key] : readings) {
        QLabel* const shown = reading; // a name a lambda can take (clang: not a binding)
        connect(new QShortcut(Qt::ALT | key, this), &QShortcut::activated, shown,
                [shown] { shown->setFocus(Qt::ShortcutFocusReason); });
        tableReadings.push_back(shown);
    }

    QLabel* answerLabel =
        label(this, "L_Answer", LessonLayout::AnswerLabel, grey, Qt::AlignHCenter);
    answerLabel->setText(QStringLiteral("Enter Answers:"));
    t_Answer = place<QLineEdit>(this, "t_Answer", LessonLayout::AnswerBox);
    answerLabel->setBuddy(t_Answer); // the label names the box for a screen reader
    // The answer is judged on the box's text however it got there: typed, pasted or set by a
    // screen reader. The render's own setText gives back the answer it holds.
    connect(t_Answer, &QLineEdit::textChanged, this,
            [this](const QString& text) { session.setAnswer(text); });
    connect(t_Answer, &QLineEdit::returnPressed, this, &TblForm::btn_Continue_Click);

    // Command1: the hidden spot in the bottom left corner that reads the course again.
    auto* hotSpot =
        place<ClickLabel>(this, "Command1", {60, 6360, 480, 405}, [this] { Command1_Click(); });
    Accessibility::Hide(hotSpot); // not to be seen, so not to be found either
    Appearance::SetBackground(hotSpot, grey);

    Picture2 = place<PictureBox>(this, "Picture2", LessonLayout::Picture2, picture);
    Accessibility::Present(Picture2, QAccessible::Graphic);
    Picture2->setAccessibleName(QStringLiteral("Picture"));
    Picture2->hide();
}

void TblForm::buildTextColumn() {
    const QColor system = Appearance::SystemBackground();
    const QColor grey = Appearance::LightGrey;
    QWidget* frame = nullptr;
    p_LessonFrame = panel(this, "p_LessonFrame", LessonLayout::LessonFrame, system, &frame);
    p_LessonFrame->setAccessibleName(QStringLiteral("Lesson page"));
    // The label's part inside the frame's border, which scrolls when the text does not fit.
    const QRect text = Twips::toPixels(LessonLayout::LessonText);
    p_LessonText =
        new LessonPage(frame, {text.topLeft(), LessonLayout::LessonTextVisible()}, "L_Text");
    connect(p_LessonText, &LessonPage::continueRequested, this, &TblForm::btn_Continue_Click);
    L_Text = styled(p_LessonText->label(), system);
    L_Text->setFont(LegacyFont(12));

    const QRect markers[2] = {{2910, -75, 555, 225}, {8955, -15, 555, 180}};
    const char* markerNames[2] = {"p_Fontsize(0)", "p_Fontsize(1)"};
    const char* markerCaptions[2] = {"_", "+"};
    const QKeySequence markerKeys[2] = {Qt::CTRL | Qt::Key_Minus, Qt::CTRL | Qt::Key_Plus};
    for (int k = 0; k < 2; ++k) {
        const auto click = [this, k] { p_Fontsize_Click(k); };
        auto* marker = place<ClickLabel>(this, markerNames[k], markers[k], click);
        Accessibility::PresentButton(marker, markerKeys[k].toString(QKeySequence::NativeText),
                                     click);
        connect(new QShortcut(markerKeys[k], this), &QShortcut::activated, this, click);
        marker->setTextFormat(Qt::PlainText);
        marker->setText(QLatin1String(markerCaptions[k]));
        marker->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        marker->setAccessibleName(k == 0 ? QStringLiteral("Smaller text")
                                         : QStringLiteral("Larger text"));
        Appearance::SetBackground(marker, grey);
        marker->installEventFilter(this);
        p_Fontsize[k] = marker;
    }
    // Ctrl and the key that carries "+" unshifted on most keyboards.
    connect(new QShortcut(Qt::CTRL | Qt::Key_Equal, this), &QShortcut::activated, this,
            [this] { p_Fontsize_Click(1); });

    QWidget* buttons = nullptr;
    p_ButtonBox = panel(this, "p_ButtonBox", {2955, 6165, 6435, 525}, grey, &buttons);
    p_ButtonBox->setAccessibleName(QStringLiteral("Lesson buttons"));
    btn_Continue = button(buttons, "btn_Continue", QStringLiteral("&Continue"), 195);
    btn_Back = button(buttons, "btn_Back", QStringLiteral("Go &Back"), 1470);
    btn_Index = button(buttons, "btn_Index", QStringLiteral("&Index"), 2700);
    btn_Quit = button(buttons, "btn_Quit", QStringLiteral("&Quit"), 3990);
    btn_Glossary = button(buttons, "btn_Glossary", QStringLiteral("&Glossary"), 5220);
    connect(btn_Continue, &QPushButton::clicked, this, &TblForm::btn_Continue_Click);
    connect(btn_Back, &QPushButton::clicked, this, [this] { run([this] { session.goBack(); }); });
    connect(btn_Index, &QPushButton::clicked, this, &TblForm::btn_Index_Click);
    connect(btn_Quit, &QPushButton::clicked, this, &TblForm::btn_Quit_Click);
    connect(btn_Glossary, &QPushButton::clicked, this, [this] { emit glossaryRequested(); });
}

void TblForm::open() {
    if (state.LessonFontSize > 0) Appearance::RequestPointSize(L_Text, state.LessonFontSize);
    p_Fontsize[0]->move(p_ButtonBox->x(), p_Fontsize[0]->y());
}

bool TblForm::isFlashing() const {
    return session.isFlashing();
}

void TblForm::btn_Continue_Click() {
    run([this] { session.continueLesson(); });
}

void TblForm::focusPendingAnswer() {
    if (state.AnswerPending) t_Answer->setFocus();
}

void TblForm::run(const std::function<void()>& action) {
    if (isFlashing()) return;
    // The table's texts change under the step: the focus leaves them first, as a screen reader
    // fails on a text changed under the focus.
    if (readingHasFocus()) focusTarget()->setFocus();
    // A page that takes the focus during the step tells its newest part as the focus arrives.
    pageHadFocus = p_LessonText->hasFocus();
    // Keys typed ahead of the paint, or ahead of the event loop's turn after it: the page
    // before this step was shown all the same, and is told before the step moves on (so what
    // is kept for it is its own, and this step's judgement waits for this step's page).
    if (std::exchange(pageToTell, false)) pageShownDue = true;
    tellPageShown();
    stepStart = session.screen();
    action();
    if (!isFlashing()) endStep(); // else the flash ends it
}

void TblForm::endStep() {
    render(stepNews());
    pageToTell = true;
    if (pageHadFocus) p_LessonText->tellNewest();
    runPendingActions();
}

void TblForm::tellPageShown() {
    if (std::exchange(pageShownDue, false)) session.pageShown();
}

// What the step tells with its text: the lesson it began in this open window (a window that
// opens is told by its title), what it changed on the table.
StepNews TblForm::stepNews() {
    const LessonScreen& screen = session.screen();
    StepNews news;
    if (!toldCaption.isEmpty() && screen.caption != toldCaption)
        news.title = LessonTitleInWords(screen.caption);
    toldCaption = screen.caption;
    news.table = TableChangeInWords(stepStart, screen);
    if (!news.table.isEmpty()) tableNews = news.table;
    return news;
}

// The window's title is not told as it changes: a screen reader fails on the title of the
// window it is in; a new lesson is told with its page.
void TblForm::render(const StepNews& news) {
    const LessonScreen& screen = session.screen();
    if (windowTitle() != captionShown()) setWindowTitle(captionShown());
    p_LessonText->showPage(DisplayText(screen.text), state.AnswerPending, news);
    for (int seat = 0; seat < 4; ++seat) {
        L_Hands[seat]->setText(DisplayText(screen.hands[seat]));
        L_Bids[seat]->setText(DisplayText(screen.bids[seat]));
    }
    L_Vul->setText(DisplayText(screen.vulnerability));
    if (t_Answer->text() != screen.answer) t_Answer->setText(screen.answer);
    p_BidBox->setVisible(screen.bidBoxVisible());
    Twips::place(Picture2, screen.pictureRect);
    Picture2->setVisible(screen.pictureVisible);
    Picture2->update();
    btn_Back->setEnabled(!session.isReviewing()); // a review shows one page: none before it
    const LessonScreen::Focus focus = session.takeFocusRequest();
    if (focus == LessonScreen::Focus::Continue) focusTarget()->setFocus();
    const QString pictureSaid = PictureReading(screen.pictureName, screen.pictureWords);
    if (Picture2->accessibleName() != pictureSaid) Picture2->setAccessibleName(pictureSaid);
    if (focus == LessonScreen::Focus::Answer) askQuestion(p_LessonText->newestPart());
    update();
}

void TblForm::afterFlash(std::function<void()> action) {
    if (!isFlashing()) {
        action();
        return;
    }
    pendingActions.push_back(std::move(action));
}

void TblForm::runPendingActions() {
    auto actions = std::move(pendingActions);
    pendingActions.clear();
    for (auto& action : actions) action();
}

void TblForm::setFlashPauses(int blankMs, int titleMs) {
    flashBlankMs = blankMs;
    flashTitleMs = titleMs;
}

void TblForm::flashCaption(const QString& title, std::function<void()> over) {
    flashTitle = title;
    flashChanges = 0;
    flashOver = std::move(over);
    nextFlashChange();
}

void TblForm::nextFlashChange() {
    constexpr int flashes = 10; // each one the caption blank, then the title again
    if (flashChanges == 2 * flashes) {
        // The title is told with the page the rest of the step shows.
        std::exchange(flashOver, nullptr)();
        endStep();
        return;
    }
    const bool blank = flashChanges++ % 2 == 0;
    setWindowTitle(blank ? QString() : flashTitle);
    flashTimer->start(blank ? flashBlankMs : flashTitleMs);
}

std::optional<QSize> TblForm::loadPicture(const QString& path) {
    const QImage image = LoadLessonPicture(path);
    if (image.isNull()) return std::nullopt;
    picture = QPixmap::fromImage(image);
    return image.size();
}

// The course's end. A screen reader tells a box before the page beneath it: with one, a score
// shown at the end is told first, as the page's newest part, and the box comes at the next
// Continue; a further Continue tells the end as the page's newest part instead of the box.
void TblForm::showMessage(const QString& text) {
    if (QAccessible::isActive()) {
        if (session.screen().text != stepStart.text) {
            render();
            return;
        }
        if (endShown) {
            render({{}, {}, text});
            return;
        }
        endShown = true;
    }
    render();
    dialogs.showMessage(this, text);
}

// Told where the student is: a key typed in another window meanwhile leaves this one alone.
void TblForm::tellFlashing() {
    if (isActiveWindow())
        Accessibility::TellByFocus(btn_Continue, QStringLiteral("One moment"), btn_Back);
}

void TblForm::redrawNow() {
    render();
    repaint();
}

void TblForm::btn_Index_Click() {
    emit indexRequested();
    close();
}

void TblForm::Command1_Click() {
    emit reloadRequested();
    close();
}

void TblForm::btn_Quit_Click() {
    emit quitRequested();
}

void TblForm::p_Fontsize_Click(int k) {
    const auto request = [this](double size) { return Appearance::RequestPointSize(L_Text, size); };
    state.LessonFontSize =
        FontStep(Appearance::ShownPointSize(L_Text), k == 1 ? 1 : -1, {72, 0}, request);
    // Told at the mark; when the mark has the focus already (a second press), at Continue, or
    // at a waiting question on the page, which sends the next key typed on into the box.
    QWidget* via = btn_Continue;
    if (state.AnswerPending) {
        p_LessonText->typeInto(t_Answer);
        via = p_LessonText;
    }
    Accessibility::TellByFocus(
        p_Fontsize[k], FontSizeInWords(QStringLiteral("Lesson text"), state.LessonFontSize), via);
}

void TblForm::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.scale(1.0 / Twips::PerPixel, 1.0 / Twips::PerPixel);
    DrawSunkenFrame(painter, Twips::of(p_LessonFrame));
    for (const QLabel* hand : L_Hands) DrawSunkenFrame(painter, Twips::of(hand));
    DrawDropShadow(painter, Twips::of(t_Answer));
    if (p_BidBox->isVisible()) DrawSunkenFrame(painter, Twips::of(p_BidBox));
    DrawDropShadow(painter, Twips::of(p_ButtonBox));
    // The step's page is on the screen once this frame is: told after it.
    if (std::exchange(pageToTell, false)) {
        pageShownDue = true;
        QTimer::singleShot(0, this, &TblForm::tellPageShown);
    }

    // The window's own repaint, not a control's (the answer box's cursor), moves the focus.
    if (!t_Answer->geometry().contains(event->rect())) moveFocusUnlessAsking();
}

// A reading of the table that the student asked for by its key keeps the focus until the next
// step: the label repaints the window beneath it as it takes the focus.
void TblForm::moveFocusUnlessAsking() {
    if (!state.AnswerPending && !readingHasFocus()) focusTarget()->setFocus();
}

bool TblForm::readingHasFocus() const {
    return std::find(tableReadings.begin(), tableReadings.end(), focusWidget()) !=
           tableReadings.end();
}

// The question is told as the answer box takes the focus: its description, set before. A box
// that has the focus already cannot tell it (a screen reader fails on a description changed
// under the focus, and a quick bounce of the focus is passed over by a screen reader that is
// busy): with a screen reader the focus then goes to the page, whose newest part is the
// question, and the first key typed there goes on into the box.
void TblForm::askQuestion(const QString& asked) {
    if (t_Answer->hasFocus() && QAccessible::isActive()) {
        p_LessonText->typeInto(t_Answer);
        p_LessonText->setFocus();
        return;
    }
    // A screen reader does not speak the caption: the review's progress comes with the question.
    t_Answer->setAccessibleDescription(
        reviewProgress.isEmpty() ? asked : reviewProgress + QStringLiteral(". ") + asked);
    t_Answer->setFocus();
}

QString TblForm::captionShown() const {
    const QString& caption = session.screen().caption;
    return reviewProgress.isEmpty() ? caption : caption + QStringLiteral(" - ") + reviewProgress;
}

// A judged question is told no more: taken away as the box next takes the focus, before the
// toolkit tells the focus. (Taken away as the focus leaves, it could reach a screen reader
// that still has the focus there: one busy with the step's events passes over the focus
// events it finds obsolete.)
void TblForm::forgetQuestion() {
    if (!state.AnswerPending && !t_Answer->accessibleDescription().isEmpty())
        t_Answer->setAccessibleDescription({});
}

QWidget* TblForm::focusTarget() const {
    // With a screen reader, the page: its newest part is told as the focus's current item, and
    // Enter on it continues, as on the button.
    if (QAccessible::isActive()) return p_LessonText;
    return btn_Continue;
}

void TblForm::showEvent(QShowEvent* event) {
    // The window system's requests to draw the window arrive at its native window.
    if (QWindow* native = windowHandle()) native->installEventFilter(this); // again: replaces
    QWidget::showEvent(event);
}

bool TblForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        readingOrMarkKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // Tab into the answer box: the box would select its text first, and the screen reader,
    // told of that before the focus, would take the focus silently. It comes as any other
    // focus (the box is emptied at every page end, so there is seldom text to select).
    if (watched == t_Answer && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(t_Answer, &plain);
            return true;
        }
        forgetQuestion();
    }
    // Uncovered, restored or shown again: the window system asks for the window to be drawn,
    // which the toolkit may serve from its buffer without a paint event. It is a repaint all
    // the same, and the focus rule holds.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        moveFocusUnlessAsking();
    return QWidget::eventFilter(watched, event);
}

// Keys on the table's readings and the font-size marks, which take the focus to be read: Enter
// or Space on a marker changes the size as its click does; Enter on a reading continues, as on
// the page; while a question waits, the text typed there goes on into the answer box with the
// focus, so that no answer typed is lost.
bool TblForm::readingOrMarkKey(QObject* watched, QKeyEvent* key) {
    const int mark = watched == p_Fontsize[0] ? 0 : watched == p_Fontsize[1] ? 1 : -1;
    const bool reading = mark < 0 && std::find(tableReadings.begin(), tableReadings.end(),
                                               watched) != tableReadings.end();
    if (mark < 0 && !reading) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (mark >= 0 && (enter || key->key() == Qt::Key_Space)) {
        p_Fontsize_Click(mark);
        return true;
    }
    if (reading && enter) {
        btn_Continue_Click();
        return true;
    }
    const QString typed = key->text();
    const bool typing = (!typed.isEmpty() && typed[0].isPrint()) || key->key() == Qt::Key_Backspace;
    if (!state.AnswerPending || !typing) return false;
    t_Answer->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(t_Answer, key);
    return true;
}

// Brought back (the glossary's Resume): a table reading left with the focus is read no more,
// the page is (set before the toolkit gives the focus back).
void TblForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && readingHasFocus())
        focusTarget()->setFocus(Qt::ActiveWindowFocusReason);
    QWidget::changeEvent(event);
}

void TblForm::closeEvent(QCloseEvent* event) {
    if (isFlashing()) {
        // No window goes away under a running flash; a close asked for by the program waits.
        event->ignore();
        if (!event->spontaneous()) afterFlash([this] { close(); });
        return;
    }
    emit closing();
    event->accept();
}
