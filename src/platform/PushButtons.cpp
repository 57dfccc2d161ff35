/*
 * Makes named push buttons, optionally bold.
 */
#include "platform/PushButtons.h"

#include <QPushButton>

namespace PushButtons {

QPushButton* make(QWidget* parent, const QString& objectName, const QString& caption, bool bold)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    if (bold) {
        // Bold is set on a copy of the inherited font, so its family and size stay.
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

} // namespace PushButtons
