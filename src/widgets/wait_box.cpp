/*
 * A modal wait dialog whose cancel button runs a given callback at most once, and a presenter that
 * keeps at most one such box on screen. begin replaces any open box, and end hides it and defers
 * its deletion. The box never closes itself on cancel, so end is what removes it.
 */
#include "widgets/wait_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WaitBox::WaitBox(std::function<void()> cancel, QWidget* parent) : QDialog(parent), cancel_(std::move(cancel))
{
    setObjectName("WaitBox");
    setWindowTitle(QStringLiteral("Ожидание сервера"));
    // ApplicationModal blocks input to every other window even though the box is shown with show()
    // rather than exec().
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    text = new QLabel(QStringLiteral("Выполняется запрос…"), this);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancelButton = new QPushButton(QStringLiteral("Отменить"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    // A click goes through reject, the same path that Esc and the window's close button take in
    // QDialog.
    connect(cancelButton, &QPushButton::clicked, this, &WaitBox::reject);
}

void WaitBox::reject()
{
    // The box closes when the server has ended the statement, not before.
    if (!cancelButton->isEnabled()) return;
    // The disabled button also makes any later reject return early, so cancel_ runs at most once
    // per box.
    cancelButton->setEnabled(false);
    text->setText(QStringLiteral("Запрос отменяется…"));
    if (cancel_) cancel_();
}

void WaitBoxPresenter::begin(const std::function<void()>& cancel)
{
    // Ending first keeps at most one box, so a second begin replaces the first one.
    end();
    // The parent is the active window, which may be null. A parent makes the dialog centre over
    // it.
    box_ = new WaitBox(cancel, QApplication::activeWindow());
    box_->show();
    box_->raise();
    box_->activateWindow();
}

void WaitBoxPresenter::end()
{
    if (!box_) return;
    // box_ is cleared before the box is hidden. deleteLater defers deletion until control returns
    // to the event loop.
    WaitBox* box = box_;
    box_ = nullptr;
    box->hide();
    box->deleteLater();
}
