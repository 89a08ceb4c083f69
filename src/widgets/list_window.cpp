/*
 * Switches a list window between browse and picker mode by changing the captions, visibility and
 * default flags of controls that setModeControls hands over once. preparePicker and
 * restoreBrowsing undo each other, and Tag holds the picker code, which is zero while browsing.
 */
#include "widgets/list_window.h"

#include "data/granted_rights.h"
#include "data/query.h"

void ListWindow::setModeControls(const ModeControls& controls)
{
    add_ = controls.add;
    change_ = controls.change;
    remove_ = controls.remove;
    filterBox_ = controls.filterBox;
    dataset_ = controls.dataset;
    filterBoxWhenBrowsing_ = controls.filterBoxWhenBrowsing;
    table_ = controls.table;
    offerTableWrites(add_, change_, remove_, table_);
    // Later mode switches use these stored pointers, so setModeControls must run before
    // preparePicker or restoreBrowsing.
    restoreBrowsing();
}

void ListWindow::preparePicker(int code, AddButton add)
{
    Tag = code;
    change_->setText(QStringLiteral("Выбрать"));
    change_->setVisible(true);
    // Called without a table or a right, unlike in restoreBrowsing, so the picker button does not
    // depend on update rights.
    offerWhenGranted(change_);
    // Setting the default takes the flag from the window's other buttons.
    change_->setDefault(true);
    if (add == AddButton::Hide) add_->setVisible(false);
    remove_->setVisible(false);
    filterBox_->setVisible(true);
    filterBox_->clear();
    // A null dataset skips the unfiltering and only the box is emptied.
    if (dataset_) dataset_->setFiltered(false);
    pickerPrepared();
}

void ListWindow::restoreBrowsing()
{
    Tag = 0;
    change_->setText(QStringLiteral("Изменить"));
    // Cleared before add_ takes the default again, reversing the choice preparePicker made.
    change_->setDefault(false);
    offerWhenGranted(change_, table_, GrantedRights::Update);
    add_->setVisible(true);
    add_->setDefault(true);
    remove_->setVisible(true);
    filterBox_->setVisible(filterBoxWhenBrowsing_);
}
