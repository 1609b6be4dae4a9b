// Painting the progress marks.
#include "ui/ProgressMarks.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <optional>
#include <utility>

namespace {
// The mark has a data role of its own, which Qt's item drawing does not read, so only MarkDelegate
// puts it on the screen.
constexpr int MarkRole = Qt::UserRole + 1;
constexpr int Margin = 6; // pixels between the mark and the list's right edge, and the text
// The signs the record's marks use.
constexpr QChar AllRight(0x2713);
constexpr QChar ToReview(0x21bb);

class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Rows with no mark take Qt's ordinary path. For the others the panel, the shortened title and
    // the mark are drawn one after the other, the mark last.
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
        // With a right edge at 199 and a mark 14 pixels wide, the title ends at 173 (199 - 14 -
        // 12) and the mark fills 180 to 193, which leaves 6 pixels on either side of it.
        QStyleOptionViewItem title(item);
        title.rect.setRight(item.rect.right() - item.fontMetrics.horizontalAdvance(mark) -
                            2 * Margin);
        style->drawControl(QStyle::CE_ItemViewItem, &title, painter, item.widget);
        const bool selected = item.state & QStyle::State_Selected;
        // The view paints its other rows with the same painter, so the font and pen are put back
        // afterwards.
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(item.rect.adjusted(0, 0, -Margin, 0), Qt::AlignRight | Qt::AlignVCenter,
                          mark);
        painter->restore();
    }
};

void ShowNow(QListWidget* list, const QStringList& marks, const QStringList& descriptions);

// Marks that wait while another window covers the list's: nothing is painted that no one can
// see, and the marks are put in once the window can be seen again (it is activated, or the
// window in front changes).
class WaitingMarks : public QObject {
public:
    // As a child of the list it is destroyed with it, and ProgressMarks::Show finds it among the
    // list's children.
    explicit WaitingMarks(QListWidget* list) : QObject(list), list(list) {
        connect(qApp, &QApplication::focusChanged, this, [this] { showIfSeen(); });
    }

    void show(const QStringList& marks, const QStringList& descriptions) {
        // A newer set replaces one still waiting; only the latest is ever put in.
        waiting = {marks, descriptions};
        showIfSeen();
    }

    // The list lies wholly under the active window, another than its own.
    bool covered() const {
        // With no active window in this program, or with the list hidden, the marks are not held
        // back. A list only partly overlapped counts as seen too.
        const QWidget* front = QApplication::activeWindow();
        if (!front || front == list->window() || !list->isVisible()) return false;
        const QRect shown(list->mapToGlobal(QPoint(0, 0)), list->size());
        return front->frameGeometry().contains(shown);
    }

private:
    void showIfSeen() {
        if (!waiting || covered()) return;
        // The pair is copied before the reset, which would otherwise destroy the lists still in
        // use. The reset keeps later focus changes from putting the same marks in again.
        const auto [marks, descriptions] = *waiting;
        waiting.reset();
        ShowNow(list, marks, descriptions);
    }

    QListWidget* list;
    std::optional<std::pair<QStringList, QStringList>> waiting;
};

void ShowNow(QListWidget* list, const QStringList& marks, const QStringList& descriptions) {
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        // A list shorter than the rows yields empty strings here, which clears whatever an earlier
        // call left on the row.
        const QString mark = marks.value(row);
        const QString words = descriptions.value(row);
        const QStringList explained = ProgressMarks::Explained(mark, words);
        const auto set = [item](int role, const QString& value) {
            // Setting data makes the view update the row, so unchanged values are skipped.
            if (item->data(role).toString() != value) item->setData(role, value);
        };
        set(MarkRole, mark);
        set(Qt::ToolTipRole, explained.join(u'\n'));
        set(Qt::AccessibleDescriptionRole, explained.join(u' '));
    }
}

} // namespace

void ProgressMarks::Install(QListWidget* list) {
    // The view does not own its delegate; the parent given here does.
    list->setItemDelegate(new MarkDelegate(list));
    new WaitingMarks(list);
}

void ProgressMarks::Show(QListWidget* list, const QStringList& marks,
                         const QStringList& descriptions) {
    for (QObject* child : list->children()) {
        // WaitingMarks has no Q_OBJECT, so qobject_cast cannot be used to find it.
        if (auto* waiting = dynamic_cast<WaitingMarks*>(child)) {
            waiting->show(marks, descriptions);
            return;
        }
    }
    ShowNow(list, marks, descriptions);
}

QString ProgressMarks::Of(const QListWidget* list, int row) {
    // A row out of range gives a null item, hence an empty mark. While marks wait, the earlier
    // ones are returned.
    const QListWidgetItem* item = list->item(row);
    return item ? item->data(MarkRole).toString() : QString();
}

QStringList ProgressMarks::Explained(const QString& mark, const QString& words) {
    // Without words a mark is left unexplained, even if it has signs. With words and both signs,
    // three sentences come back.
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
