// The frame of each printed page.
#include "gui/PdfPages.h"

#include "gui/DealDiagram.h"

#include <QFontMetricsF>
#include <QPageLayout>

namespace {
constexpr double MarginMillimetres = 15;
constexpr double HeadPoints = 8;
constexpr QChar Replacement = QChar::ReplacementCharacter;
const QString SymbolFamily = QStringLiteral("DejaVu Sans");
} // namespace

namespace {
QPageLayout pageLayout(Paper paper) {
    return QPageLayout(
        QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter);
}
} // namespace

PdfPages::PdfPages(QIODevice& out, Paper paper, const QString& head)
    : document(out, pageLayout(paper), head, QStringLiteral("Lumetrix lmc print")), head(head) {
    paint.begin(&document);
    const QRectF page(QPointF(0, 0), QSizeF(document.width(), document.height()));
    // Two and a half lines of 8 points are 20 points, or about 333 units, kept free at the top and
    // at the bottom.
    const double line = points(2.5 * HeadPoints);
    body = page.adjusted(0, line, 0, -line);
    decorate();
}

void PdfPages::decorate() {
    // The caller's font and pen must survive a page break, as newPage can be called in the middle
    // of its drawing.
    paint.save();
    paint.setFont(DiagramTextFont(HeadPoints));
    paint.setPen(QColor(96, 96, 96));
    const QRectF page(QPointF(0, 0), QSizeF(document.width(), document.height()));
    paint.drawText(page, Qt::AlignTop | Qt::AlignLeft, printable(head));
    paint.drawText(page, Qt::AlignBottom | Qt::AlignHCenter, QString::number(pages));
    paint.restore();
}

void PdfPages::newPage() {
    // The document turns the page first and the count goes up next, so that decorate draws on the
    // new page with its own number.
    document.newPage();
    ++pages;
    decorate();
}

bool PdfPages::finish() {
    return paint.end();
}

QFont PdfPages::withFallback(const QFont& font) {
    QFont both = PdfDocument::unshaped(font);
    // The order matters: the symbol family is tried where the text family has no glyph.
    both.setFamilies({font.family(), SymbolFamily});
    return both;
}

bool PdfPages::shown(char32_t code) {
    if (const auto known = hasGlyph.constFind(code); known != hasGlyph.constEnd()) return *known;
    const QChar::Category category = QChar::category(code);
    // A tab passes this test, but like other characters it still needs a glyph in one of the two
    // faces.
    const bool control = category == QChar::Other_Control && code != u'\t';
    // Asked of the faces at the writer's resolution: the text face's is the running head's,
    // which every page draws, where the screen's would load one more face only to be asked.
    QFont symbols(SymbolFamily);
    symbols.setPointSizeF(HeadPoints);
    const bool has =
        !control && (category == QChar::Other_Format ||
                     QFontMetricsF(DiagramTextFont(HeadPoints), &document).inFontUcs4(code) ||
                     QFontMetricsF(symbols, &document).inFontUcs4(code));
    hasGlyph.insert(code, has);
    return has;
}

QString PdfPages::printable(const QString& text) {
    QString shownText;
    shownText.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The two halves of a pair are judged as one character, so U+1F600, which takes two units,
        // gives one replacement mark and not two.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // Printable ASCII is taken as present without a lookup; 0x7F is left out because it is a
        // control character.
        if ((code >= 0x20 && code < 0x7F) || shown(code)) {
            shownText += text[i];
            if (pair) shownText += text[i + 1];
        } else {
            shownText += Replacement;
        }
        // Steps over the low half, which was dealt with along with the high one.
        if (pair) ++i;
    }
    return shownText;
}
