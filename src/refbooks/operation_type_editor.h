#pragma once

#include "refbooks/ref_editor.h"

// Window "Ведение оераций": an operation type and its description.
class TForm9 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;   // "Операция"
    QLineEdit* Edit2 = nullptr;   // "Описание"

protected:
    bool complete() const override;
    void save() override;
    void activated() override;
};
