#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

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

    // The button is offered (enabled) only while the server grants `privileges`
    // (GrantedRights::Privilege) on `object`, a table or routine "schema.name"; with no object
    // it is always offered. Applied each time the window shows; a later call for the same
    // button replaces the earlier one (a list's "Изменить" that picks as "Выбрать" writes nothing).
    void offerWhenGranted(QAbstractButton* button, const QString& object = {}, int privileges = 0);
    // A list's "Добавить", "Изменить" and "Удалить" (any may be null) as the server grants
    // inserting, changing and deleting rows of `table`.
    void offerTableWrites(QAbstractButton* add, QAbstractButton* change, QAbstractButton* remove,
                          const QString& table);
    // For actions without a button of their own, such as a double click that writes.
    static bool granted(const QString& object, int privileges);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void offerGrantedActions();

    struct GrantedAction {
        QPointer<QAbstractButton> button;
        QString object;
        int privileges = 0;
    };
    QList<GrantedAction> grantedActions_;
    QPointer<QAbstractButton> cancelButton_;
    bool sizeFixed_ = false;
};
