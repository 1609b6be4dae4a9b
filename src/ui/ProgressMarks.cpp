// Painting the progress marks.
#include "ui/ProgressMarks.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Show writes a row's mark under this role, and paint and Of read it back from there.
constexpr int MarkRole = Qt::UserRole + 1;
constexpr int Margin = 6; // pixels between the mark and the list's right edge, and the text

// Rows without a mark get the standard painting; the others are drawn in layers: the panel across
// the full row, the shortened title, then the mark.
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
        // With the row's right edge at 199 and a mark 20 pixels wide, the title ends at 167 and
        // the mark fills 174 to 193, which leaves 6 pixels on either side of it.
        title.rect.setRight(item.rect.right() - item.fontMetrics.horizontalAdvance(mark) -
                            2 * Margin);
        style->drawControl(QStyle::CE_ItemViewItem, &title, painter, item.widget);
        const bool selected = item.state & QStyle::State_Selected;
        // The view paints further rows with the same painter, so the font and pen must not outlast
        // this one.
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
    // The view does not own its delegate; having the list as parent is what deletes it.
    list->setItemDelegate(new MarkDelegate(list));
}

void ProgressMarks::Show(QListWidget* list, const QStringList& marks,
                         const QStringList& descriptions) {
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // Past the end of a list, value() gives an empty string, so a shorter list clears the
        // remaining rows.
        const QString mark = marks.value(row);
        const QString words = descriptions.value(row);
        // A row never marked reads as empty, so an empty mark causes no write and no change
        // signal.
        if (item->data(MarkRole).toString() != mark) item->setData(MarkRole, mark);
        if (item->data(Qt::AccessibleDescriptionRole).toString() != words)
            item->setData(Qt::AccessibleDescriptionRole, words);
    }
}

QString ProgressMarks::Of(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    return item ? item->data(MarkRole).toString() : QString();
}
