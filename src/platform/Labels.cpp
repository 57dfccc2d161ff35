/*
 * Makes a label and turns on bold in the font it inherits from its parent.
 */
#include "platform/Labels.h"

#include <QLabel>

namespace Labels {

QLabel* bold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace Labels
