/*
 * Makes the label the control's buddy and sets the control's accessible name to the label's
 * trimmed text, less one trailing colon.
 */
#include "platform/AccessibleNames.h"

#include <QLabel>

namespace AccessibleNames {

void labelFor(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    QString name = label->text().trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    control->setAccessibleName(name);
}

} // namespace AccessibleNames
