#pragma once

#include "refbooks/ref_editor.h"

// Window "Ведение контрагентов": a legal entity's names, ИНН and ОГРН, stored as typed.
class TForm14 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);

    QLineEdit* Edit2 = nullptr;   // "Наименование", the short name
    QLineEdit* Edit1 = nullptr;   // "Полное ниамен.", the full name
    QLineEdit* Edit3 = nullptr;   // "ИНН"
    QLineEdit* Edit4 = nullptr;   // "ОГРН"

protected:
    bool complete() const override;
    void save() override;
};
