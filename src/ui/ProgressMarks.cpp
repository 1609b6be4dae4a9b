// Painting the progress marks.
#include "ui/ProgressMarks.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int MarkRole = Qt::UserRole + 1;
constexpr int Margin = 6; // pixels between the mark and the list's right edge, and the text
// The signs the record's marks use.
constexpr QChar AllRight(0x2713);
constexpr QChar ToReview(0x21bb);

class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString mark = index.data(MarkRole).toString();
        if (mark.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QStyle* style = item.widget->style();
        // The selection runs under the mark too; the title gives way to it.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
        QStyleOptionViewItem title(item);
        title.rect.setRight(item.rect.right() - item.fontMetrics.horizontalAdvance(mark) -
                            2 * Margin);
        style->drawControl(QStyle::CE_ItemViewItem, &title, painter, item.widget);
        const bool selected = item.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(item.rect.adjusted(0, 0, -Margin, 0), Qt::AlignRight | Qt::AlignVCenter,
                          mark);
        painter->restore();
    }
};
} // namespace

void ProgressMarks::Install(QListWidget* list) {
    list->setItemDelegate(new MarkDelegate(list));
}

void ProgressMarks::Show(QListWidget* list, const QStringList& marks,
                         const QStringList& descriptions) {
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const QString mark = marks.value(row);
        const QString words = descriptions.value(row);
        const QStringList explained = Explained(mark, words);
        const auto set = [item](int role, const QString& value) {
            if (item->data(role).toString() != value) item->setData(role, value);
        };
        set(MarkRole, mark);
        set(Qt::ToolTipRole, explained.join(u'\n'));
        set(Qt::AccessibleDescriptionRole, explained.join(u' '));
    }
}

QString ProgressMarks::Of(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    return item ? item->data(MarkRole).toString() : QString();
}

QStringList ProgressMarks::Explained(const QString& mark, const QString& words) {
    if (words.isEmpty()) return {};
    QStringList sentences{words + u'.'};
    if (mark.contains(AllRight))
        sentences << QStringLiteral("%1: every question of the lesson right at its latest answer.")
                         .arg(AllRight);
    if (mark.contains(ToReview))
        sentences << QStringLiteral("%1: questions due for review, which Review asks again.")
                         .arg(ToReview);
    return sentences;
}
