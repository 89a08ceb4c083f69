/*
 * Derives a control's accessible name from its label's text and ties the label to the control as
 * its buddy. addCaptionAbove builds the caption label, binds it through bindLabel, which reads the
 * text through labelReadText, and then places label and control one above the other in a grid
 * column.
 */
#include "widgets/label_binding.h"

#include <QGridLayout>
#include <QLabel>

QString labelReadText(const QString& labelText)
{
    QString text;
    text.reserve(labelText.size());
    for (qsizetype i = 0; i < labelText.size(); ++i) {
        // Example: "Save && &Exit: " keeps one "&" from "&&" and drops the "&" before "E", giving
        // "Save & Exit: ", which the trimming and colon steps below turn into "Save & Exit".
        if (labelText[i] == u'&') {
            // "&&" is a literal ampersand; a single "&" marks the mnemonic.
            if (i + 1 < labelText.size() && labelText[i + 1] == u'&') {
                text += u'&';
                ++i;
            }
            continue;
        }
        text += labelText[i];
    }
    // Trimming before the colon check lets a blank after ":" not hide it, and trimming again
    // afterwards removes a blank that stood before the ":".
    text = text.trimmed();
    if (text.endsWith(u':')) text.chop(1);
    return text.trimmed();
}

void bindLabel(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    control->setAccessibleName(labelReadText(label->text()));
}

QLabel* addCaptionAbove(QGridLayout* grid, int column, const QString& caption, QWidget* control)
{
    auto* label = new QLabel(caption, control->parentWidget());
    bindLabel(label, control);
    grid->addWidget(label, 0, column);
    grid->addWidget(control, 1, column);
    return label;
}
