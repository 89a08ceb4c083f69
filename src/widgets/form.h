#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

// Base of every window of the client. It carries the icon "Icon_1", keeps the size the
// window has when first shown (a fixed border), and shows no minimise and maximise buttons.
//
// The mode value of the window is the public member `Tag`: openers set it before showing the
// window (editors: 1 = add, other = change; lists: 0 = browse, non-zero = picker).
class Form : public QDialog {
    Q_OBJECT
public:
    enum class Border {
        Fixed,          // title bar with the close button only
        NoSystemMenu,   // title bar without any button (closes by its own buttons or Esc)
        IconOnly,       // the platform's usual dialog frame, only the icon set
    };

    explicit Form(QWidget* parent = nullptr, Border border = Border::Fixed);

    // Esc clicks this button (running its handler) instead of only rejecting the window.
    void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }

    int Tag = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QAbstractButton> cancelButton_;
    bool sizeFixed_ = false;
};
