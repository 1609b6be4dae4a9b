// The handout flows down the pages: text is broken into lines to the page's width, and a
// diagram or picture that does not fit below the text goes to the next page.
#include "gui/HandoutPages.h"

#include "gui/DealDiagram.h"
#include "gui/LessonPicture.h"
#include "gui/PdfPages.h"

#include <QFileInfo>
#include <QTextLayout>
#include <iterator>

namespace {
constexpr double TextPoints = 11;
constexpr double TitlePoints = 16;
constexpr QChar CR = u'\r';

DealDiagram diagramOf(const HandoutBlock& table) {
    DealDiagram diagram;
    diagram.hands = table.hands;
    diagram.words = table.words;
    diagram.auction = AuctionGrid(table.bids);
    diagram.dealer = table.dealer;
    if (!table.vulnerability.trimmed().isEmpty())
        diagram.vulnerable = ReadVulnerability(table.vulnerability);
    return diagram;
}

class Flow {
public:
    Flow(PdfPages& pages, bool fourColours)
        : pages(pages), painter(pages.painter()), fourColours(fourColours),
          y(pages.area().top()) {}

    void title(const QString& text) { paragraph(text, DiagramTextFont(TitlePoints, true)); }

    // Lines ended by CR; an empty line is a paragraph's space. The last paragraph goes to the
    // next page unless `keepWithLast` fits below it too.
    void text(const QString& lines, double keepWithLast = 0) {
        const QStringList split = lines.split(CR);
        qsizetype last = split.size() - 1;
        while (last > 0 && split[last].trimmed().isEmpty()) --last;
        for (qsizetype n = 0; n < split.size(); ++n) {
            if (split[n].trimmed().isEmpty())
                space(0.5);
            else
                paragraph(split[n], DiagramTextFont(TextPoints), 0, n == last ? keepWithLast : 0);
        }
        space(0.5);
    }

    // The room an answer line takes, with the space above it.
    double answerLineRoom() const {
        return pages.points(TextPoints) * 0.5 + answerLineHeight();
    }

    void answerLine(int question) {
        const QFont font = DiagramTextFont(TextPoints);
        const QFontMetricsF metrics(font, pages.device());
        const double height = answerLineHeight();
        room(height);
        const QString label = QStringLiteral("Answer %1:").arg(question);
        const double baseline = y + 1.5 * metrics.lineSpacing();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left(), baseline), label);
        painter.setPen(QPen(Qt::black, pages.points(0.5)));
        painter.drawLine(QPointF(left() + metrics.horizontalAdvance(label + u' '), baseline),
                         QPointF(pages.area().right(), baseline));
        y += height;
        space(0.5);
    }

    void answer(int question, const HandoutAnswer& answer) {
        QString line = QStringLiteral("%1. %2").arg(question).arg(answer.key);
        if (!answer.comment.isEmpty()) line += QStringLiteral(" — ") + answer.comment;
        paragraph(line, DiagramTextFont(TextPoints), int(QString::number(question).size()) + 2 +
                                                         int(answer.key.size()));
        for (const HandoutAlternative& other : answer.alternatives) {
            const QString label = (other.acceptable ? QStringLiteral("Acceptable: ")
                                                    : QStringLiteral("Also right: ")) +
                                  other.key;
            paragraph(other.comment.isEmpty() ? label
                                              : label + QStringLiteral(" — ") + other.comment,
                      DiagramTextFont(TextPoints), int(label.size()));
        }
        space(0.3);
    }

    void diagram(const HandoutBlock& table) {
        const DealDiagram drawn = diagramOf(table);
        const DiagramStyle style{TextPoints - 1, fourColours};
        const LaidOutDiagram laidOut(drawn, style, pages.device());
        const QSizeF size = laidOut.size();
        const double scale = qMin(1.0, width() / size.width());
        room(size.height() * scale);
        painter.save();
        painter.translate(left() + (width() - size.width() * scale) / 2, y);
        painter.scale(scale, scale);
        laidOut.draw(painter, QPointF(0, 0));
        painter.restore();
        y += size.height() * scale;
        space(1);
    }

    // A picture at the size it has on screen (96 pixels to the inch), smaller where the page
    // or half its height is too small for it, with its caption under it on the same page.
    bool picture(const QString& path, const QString& caption) {
        const QImage image = LoadLessonPicture(path);
        if (image.isNull()) return false;
        QSizeF size = QSizeF(image.size()) * pages.points(72.0 / 96.0);
        size.scale(size.boundedTo(QSizeF(width(), pages.area().height() / 2)),
                   Qt::KeepAspectRatio);
        QTextLayout words(pages.printable(caption), PdfPages::withFallback(captionFont()),
                          pages.device());
        const double wordsHeight = caption.isEmpty() ? 0 : centred(words);
        room(size.height() + wordsHeight);
        painter.drawImage(QRectF(QPointF(left() + (width() - size.width()) / 2, y), size), image);
        y += size.height();
        if (!caption.isEmpty()) {
            y += pages.points(TextPoints) * 0.3;
            painter.setPen(Qt::black);
            words.draw(&painter, QPointF(left(), y));
            y += wordsHeight;
        }
        space(1);
        return true;
    }

    // Between two of the course's pages: a short rule.
    void pageBreak() {
        const double line = pages.points(TextPoints);
        if (y + line > pages.area().bottom()) return;
        painter.setPen(QPen(QColor(160, 160, 160), pages.points(0.5)));
        const double middle = left() + width() / 2;
        painter.drawLine(QPointF(middle - width() / 8, y + line / 2),
                         QPointF(middle + width() / 8, y + line / 2));
        y += 1.5 * line;
    }

    void newPage() {
        pages.newPage();
        y = pages.area().top();
    }

private:
    double left() const { return pages.area().left(); }
    double width() const { return pages.area().width(); }
    QFont captionFont() const {
        QFont font = DiagramTextFont(TextPoints - 1);
        font.setItalic(true);
        return font;
    }

    // Lays `layout` out in lines centred across the page; its height.
    double centred(QTextLayout& layout) const {
        layout.setTextOption(QTextOption(Qt::AlignHCenter));
        return layOut(layout);
    }

    // Lays `layout` out in lines as wide as the page; its height. A word longer than a line
    // is broken at the margin.
    double layOut(QTextLayout& layout) const {
        QTextOption option = layout.textOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double at = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            line.setPosition(QPointF(0, at));
            at += line.height();
        }
        layout.endLayout();
        return at;
    }

    void space(double lines) { y += pages.points(TextPoints) * lines; }

    double answerLineHeight() const {
        return 2 * QFontMetricsF(DiagramTextFont(TextPoints), pages.device()).lineSpacing();
    }

    // Goes on to the next page unless `height` fits below; a new page takes what it can.
    void room(double height) {
        if (y + height > pages.area().bottom() && y > pages.area().top()) newPage();
    }

    // One paragraph broken into lines; the first `boldLength` characters bold. With `keep`,
    // the whole paragraph and that much below it start on one page where they fit.
    void paragraph(const QString& text, const QFont& font, int boldLength = 0, double keep = 0) {
        QTextLayout layout(pages.printable(text), PdfPages::withFallback(font), pages.device());
        if (boldLength > 0) {
            QTextLayout::FormatRange bold;
            bold.start = 0;
            bold.length = int(pages.printable(text.left(boldLength)).size());
            bold.format.setFontWeight(QFont::Bold);
            layout.setFormats({bold});
        }
        const double at = layOut(layout);
        if (keep > 0) room(at + keep);
        painter.setPen(Qt::black);
        for (int n = 0; n < layout.lineCount(); ++n) {
            const QTextLine line = layout.lineAt(n);
            room(line.height());
            line.draw(&painter, QPointF(left(), y) - line.position());
            y += line.height();
        }
    }

    PdfPages& pages;
    QPainter& painter;
    bool fourColours;
    double y;
};
} // namespace

QStringList PrintHandout(PdfPages& pages, const Handout& handout, bool fourColours) {
    QStringList problems;
    Flow flow(pages, fourColours);
    flow.title(handout.title);
    flow.text(QString());
    using Kind = HandoutBlock::Kind;
    for (auto block = handout.blocks.begin(); block != handout.blocks.end(); ++block) {
        const auto next = std::next(block);
        const bool asks = next != handout.blocks.end() && next->kind == Kind::Question;
        switch (block->kind) {
        case Kind::Text: flow.text(block->text, asks ? flow.answerLineRoom() : 0); break;
        case Kind::Table: flow.diagram(*block); break;
        case Kind::Question: flow.answerLine(block->question); break;
        case Kind::PageEnd: flow.pageBreak(); break;
        case Kind::Picture:
            if (!flow.picture(block->picture, block->caption))
                problems << QStringLiteral("the picture %1 does not read: left out")
                                .arg(QFileInfo(block->picture).fileName());
            break;
        }
    }
    if (handout.answers.empty()) return problems;
    flow.newPage();
    flow.title(QStringLiteral("Answers"));
    flow.text(QString());
    for (std::size_t n = 0; n < handout.answers.size(); ++n)
        flow.answer(int(n) + 1, handout.answers[n]);
    return problems;
}
