// The text interface of the program's labels, as a screen reader asks it: any text (NULs,
// combining and right-to-left marks, lone surrogates) and any offsets and units. Each answer
// must come at once and lie inside the text.
#include "ui/Accessibility.h"

#include <QAccessibleTextInterface>
#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
QLabel* label() {
    static int argc = 1;
    static char name[] = "fuzz_textreading";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    static QLabel* shown = [] {
        auto* l = new QLabel;
        Accessibility::PresentText(l, QStringLiteral("Lesson text"));
        return l;
    }();
    Q_UNUSED(app);
    return shown;
}

constexpr QAccessible::TextBoundaryType Boundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
} // namespace

// The first 48 bytes are eight questions (an offset and a unit each); the rest is the text,
// read as UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t questions = 8, questionSize = 6;
    if (size < questions * questionSize) return 0;
    QLabel* shown = label();
    const size_t textBytes = (size - questions * questionSize) / 2;
    QString text(qsizetype(textBytes), Qt::Uninitialized);
    std::memcpy(text.data(), data + questions * questionSize, textBytes * 2);
    shown->setText(text);
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(shown)->textInterface();
    const int count = reader->characterCount();
    if (count != text.size()) std::abort();
    for (size_t q = 0; q < questions; ++q) {
        int offset;
        std::memcpy(&offset, data + q * questionSize, sizeof offset);
        const auto boundary = Boundaries[data[q * questionSize + 4] % 6];
        int start = -1, end = -1;
        QString answer;
        switch (data[q * questionSize + 5] % 4) {
        case 0:
            answer = reader->textAtOffset(offset, boundary, &start, &end);
            break;
        case 1:
            answer = reader->textBeforeOffset(offset, boundary, &start, &end);
            break;
        case 2:
            answer = reader->textAfterOffset(offset, boundary, &start, &end);
            break;
        default:
            answer = reader->text(offset, offset + (data[q * questionSize + 4] << 4));
            if (answer.size() > count) std::abort();
            continue;
        }
        if (start < 0 || start > end || end > count) std::abort();
        if (answer != reader->text(start, end) || answer.contains(QChar(0))) std::abort();
    }
    return 0;
}
