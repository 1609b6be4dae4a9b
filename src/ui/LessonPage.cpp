// The lesson text's scrolling page and its parts for a screen reader.
#include "ui/LessonPage.h"

#include "core/lesson/SpokenText.h"
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

LessonPage::LessonPage(QWidget* parent, const QRect& place, const char* labelName)
    : QScrollArea(parent) {
    Accessibility::PresentParts(
        this, [this] { return spoken; }, [this] { return int(spoken.size()) - 1; });
    setObjectName(QStringLiteral("p_LessonText"));
    setAccessibleName(QStringLiteral("Lesson text"));
    setGeometry(place);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text = new QLabel;
    text->setObjectName(QLatin1String(labelName));
    text->installEventFilter(this);
    setWidget(text);
    fit();
}

void LessonPage::showPage(const QString& page, bool endShown, const StepNews& news) {
    endInView = endShown;
    const QString before = text->text();
    if (page != before) typing = nullptr;
    const bool replaced = !page.startsWith(before);
    if (replaced) Accessibility::ForgetParts(this);
    spoken = PartsAfterStep(spoken, before, page, news);
    text->setText(page);
    fit();
    // The newest text from its start, or as much of the end as shows when it is shorter.
    const int newest = replaced || before.isEmpty() ? 0 : heightOf(before.trimmed(), text->width());
    const int end = verticalScrollBar()->maximum();
    verticalScrollBar()->setValue(endInView ? end : std::min(newest, end));
}

void LessonPage::tellNewest() {
    Accessibility::TellCurrentPart(this);
}

int LessonPage::heightOf(const QString& shown, int width) const {
    const int flags = int(text->alignment()) | Qt::TextWordWrap;
    return text->fontMetrics().boundingRect(0, 0, width, 1 << 24, flags, shown).height();
}

// The label as wide as the page and as high as its text or the page, whichever is higher; when
// the text is higher it is wrapped beside the scroll bar.
void LessonPage::fit() {
    const QString shown = text->text();
    int width = this->width();
    if (heightOf(shown, width) > height()) width -= verticalScrollBar()->sizeHint().width();
    text->resize(width, std::max(height(), heightOf(shown, width)));
    // Tab reaches the page when there is more of it to scroll to, or for a screen reader; a
    // page that fits is passed over, as the label it shows was.
    const bool scrolls = width < this->width();
    setFocusPolicy(scrolls || QAccessible::isActive() ? Qt::StrongFocus : Qt::NoFocus);
    // The range at once, not at the next resize event, which a hidden page gets only when shown.
    verticalScrollBar()->setRange(0, text->height() - height());
}

void LessonPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit continueRequested();
        return;
    }
    const QString typed = event->text();
    if (typing && !typed.isEmpty() && typed[0].isPrint()) {
        QWidget* target = typing;
        typing = nullptr;
        target->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(target, event);
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void LessonPage::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    // After the toolkit has told the page itself to have the focus.
    QMetaObject::invokeMethod(this, &LessonPage::tellNewest, Qt::QueuedConnection);
}

bool LessonPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text && event->type() == QEvent::FontChange) {
        fit();
        if (endInView) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    return QScrollArea::eventFilter(watched, event);
}
