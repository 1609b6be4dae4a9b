// The program's own text viewer.
#include "ui/TextWindow.h"

#include "core/course/TextFile.h"
#include "ui/Messages.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
// The guide is laid out in columns of at most 78 characters, as a plain text file is: the
// window shows a whole line of it, in a font of fixed width, and as many lines as fit.
constexpr int Columns = 80;
constexpr int Rows = 40;
const char* const PathProperty = "textWindowPath";
} // namespace

QString TextWindow::Show(QWidget* owner, const QString& path) {
    QWidget* window = owner ? owner->window() : nullptr;
    if (window) {
        for (auto* open : window->findChildren<TextWindow*>(QString(), Qt::FindDirectChildrenOnly))
            if (open->property(PathProperty).toString() == path) {
                open->show();
                open->raise();
                open->activateWindow();
                return {};
            }
    }
    const TextFile file = TextFile::read(path);
    if (!file.ok) return file.error;
    auto* shown = new TextWindow(window, path, file.lines.join(u'\n'));
    shown->show();
    shown->activateWindow();
    return {};
}

TextWindow::TextWindow(QWidget* owner, const QString& path, const QString& text)
    : QPlainTextEdit(owner) {
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TextWindow"));
    setProperty(PathProperty, path);
    const QString name = QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral(" - ") + ProgramTitle);
    setAccessibleName(name);
    setAccessibleDescription(QStringLiteral("Read only. Escape closes the window."));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(true);
    // Read-only, but with a caret that the arrows and Page Up/Down move, which a screen
    // reader follows line by line.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setPlainText(text);
    const QFontMetrics metrics(font());
    QSize size(metrics.horizontalAdvance(QString(Columns, u'M')) + 40,
               metrics.lineSpacing() * Rows + 20);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

void TextWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
