// The tests' reading of a PDF file through poppler's tools: its pages, and the words on each
// with their boxes, as pdftotext finds them.
#pragma once

#include "ToolRun.h"

#include <QFile>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>

// The path of one of poppler's tools; the test run stops when it is missing.
inline QString Poppler(const char* tool) {
    const QString path = QStringLiteral("/usr/bin/") + QLatin1String(tool);
    if (!QFile::exists(path))
        qFatal("%s is missing: scripts/install-deps.sh poppler-utils installs it", tool);
    return path;
}

struct PdfWord {
    QRectF box; // in points, from the page's top left corner
    QString text;
};

struct PdfPage {
    QSizeF size; // in points
    QList<PdfWord> words;
};

// The pages of `pdf` with the words on each and their boxes.
inline QList<PdfPage> PdfPagesOf(const QString& pdf) {
    const QString html = QString::fromUtf8(RunTool(Poppler("pdftotext"), {"-bbox", pdf, "-"}).out);
    static const QRegularExpression size(
        QStringLiteral("^width=\"([\\d.]+)\" height=\"([\\d.]+)\"")),
        word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                            "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (const QString& text : html.split(QStringLiteral("<page ")).mid(1)) {
        const QRegularExpressionMatch paper = size.match(text);
        PdfPage page{QSizeF(paper.captured(1).toDouble(), paper.captured(2).toDouble()), {}};
        for (const QRegularExpressionMatch& m : word.globalMatch(text))
            page.words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                               m.captured(5)});
        pages.append(page);
    }
    return pages;
}
