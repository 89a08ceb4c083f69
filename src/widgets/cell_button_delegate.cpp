/*
 * Draws a raised "..." push button over every cell of a column it is set on. A left-button release
 * inside that cell is turned into the clicked signal; every other event goes to the base delegate.
 */
#include "widgets/cell_button_delegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

void CellButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionButton button;
    // A one-pixel inset on each side keeps the cell's grid lines visible around the button.
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool CellButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
            emit clicked(index);
            // Returning true consumes the release, so the base delegate does not handle it as
            // well.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
