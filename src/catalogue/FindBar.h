#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The bar at the foot of "Menu Choices" that narrows the list: the controls of the way it
// narrows (a mode: "Find" by words, with its field; the "Have" mode adds its own), how many
// menu items are shown of how many, that rows cannot be dragged meanwhile, and "Close".
//
// Further modes come in through addMode: a mode switch appears once there are two, and the
// controls of the mode chosen take the field's place.
class FindBar : public QWidget
{
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);

    // The field of the "Find" mode, mode 0.
    QLineEdit* field() const { return m_field; }
    // Adds a mode by its name in the switch and the controls it shows; returns its number.
    int addMode(const QString& name, QWidget* controls);
    int mode() const;
    void setMode(int mode);

    // "12 of 10,000": the menu items shown of those in the catalogue.
    void setCount(int shown, int total);
    // The count as it is written, digits grouped by commas whatever the language.
    static QString countText(int shown, int total);
    QString count() const;

Q_SIGNALS:
    void textChanged(const QString& text);
    void modeChanged(int mode);
    void closeRequested();

private:
    QComboBox* m_modes = nullptr;
    QStackedWidget* m_controls = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_close = nullptr;
};
