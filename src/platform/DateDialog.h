#pragma once

#include <QDate>
#include <QDialog>
#include <QVector>
#include <functional>

class QDateEdit;
class QLineEdit;

// Asks for one or more dates (each a date field with a pop-up month) and, where the caller wants
// one, a line of text. Application-modal, shown without a loop of its own: "OK" hands what was
// entered to the caller, which may keep the dialog open (after telling the user why) by
// returning false. "Cancel", Escape and the close box leave without a word.
class DateDialog : public QDialog
{
    Q_OBJECT

public:
    struct Field
    {
        QString label; // "Date:"
        QDate date;
    };
    // True when the dialog may close.
    using Accept = std::function<bool(const QVector<QDate>& dates, const QString& text)>;

    // The dates may be chosen from `first` to `last`. The dialog stands in front of `parent`.
    DateDialog(QWidget* parent, const QString& title, const QVector<Field>& dates, QDate first, QDate last);

    // A line of text below the dates, as asked for in `label`, starting with `text`.
    void addTextField(const QString& label, const QString& text);
    void setAccept(Accept accept) { m_accept = std::move(accept); }

    QDateEdit* dateField(int index) const { return m_dates.at(index); }
    QLineEdit* textField() const { return m_text; }

    // A date as the user reads it in Vorello's windows: "Sunday 13 December 2026".
    static QString longDate(const QDate& date);

    // Shows the dialog in front, the first field holding the keyboard.
    void ask();

public Q_SLOTS:
    void OK_Action();

private:
    QVector<QDateEdit*> m_dates;
    QLineEdit* m_text = nullptr;
    Accept m_accept;
};
