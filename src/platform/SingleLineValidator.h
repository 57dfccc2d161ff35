#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a one-line text field to one line: a line break or TAB typed or pasted into it becomes
// a blank, so that what is saved from it reads back as exactly one row or field.
class SingleLineValidator : public QValidator
{
    Q_OBJECT

public:
    explicit SingleLineValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

    // Gives the field a validator of its own.
    static void install(QLineEdit* field);
};
