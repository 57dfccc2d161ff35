#include "platform/SingleLineValidator.h"

#include "storage/TextLines.h"

#include <QLineEdit>

SingleLineValidator::SingleLineValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State SingleLineValidator::validate(QString& input, int&) const
{
    // The field takes the changed text in place of what was typed or pasted.
    fixup(input);
    return Acceptable;
}

void SingleLineValidator::fixup(QString& input) const
{
    input = TextLines::singleLine(input);
}

void SingleLineValidator::install(QLineEdit* field)
{
    field->setValidator(new SingleLineValidator(field));
}
