#pragma once

#include "data/wait_presenter.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The small modal box of a long wait on the server: "Выполняется запрос…" and "Отменить".
// Esc and the window's close button cancel as "Отменить" does; the box stays until the
// server has ended the statement.
class WaitBox : public QDialog {
    Q_OBJECT
public:
    explicit WaitBox(std::function<void()> cancel, QWidget* parent = nullptr);

    QLabel* text = nullptr;
    QPushButton* cancelButton = nullptr;   // "Отменить"

    void reject() override;

private:
    std::function<void()> cancel_;
};

// Shows a WaitBox for each wait that outlasts the delay. Installed once at start-up.
class WaitBoxPresenter : public WaitPresenter {
public:
    void begin(const std::function<void()>& cancel) override;
    void end() override;

    // The box shown now (null when no wait is shown).
    WaitBox* box() const { return box_; }

private:
    QPointer<WaitBox> box_;
};
