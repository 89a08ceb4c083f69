#include "widgets/list_window.h"

#include "data/query.h"

void ListWindow::setModeControls(const ModeControls& controls)
{
    add_ = controls.add;
    change_ = controls.change;
    remove_ = controls.remove;
    filterBox_ = controls.filterBox;
    dataset_ = controls.dataset;
    filterBoxWhenBrowsing_ = controls.filterBoxWhenBrowsing;
    restoreBrowsing();
}

void ListWindow::preparePicker(int code, AddButton add)
{
    Tag = code;
    change_->setText(QStringLiteral("Выбрать"));
    change_->setVisible(true);
    // Setting the default takes the flag from the window's other buttons.
    change_->setDefault(true);
    if (add == AddButton::Hide) add_->setVisible(false);
    remove_->setVisible(false);
    filterBox_->setVisible(true);
    filterBox_->clear();
    if (dataset_) dataset_->setFiltered(false);
    pickerPrepared();
}

void ListWindow::restoreBrowsing()
{
    Tag = 0;
    change_->setText(QStringLiteral("Изменить"));
    change_->setDefault(false);
    add_->setVisible(true);
    add_->setDefault(true);
    remove_->setVisible(true);
    filterBox_->setVisible(filterBoxWhenBrowsing_);
}
