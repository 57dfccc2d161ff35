/*
 * Implements the message boxes with QMessageBox, each modal over the active window. Notices and
 * confirmations use standard buttons; choose() builds a box from the caller's captions and maps
 * the button pressed back to its place in the caller's list.
 */
#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Icon::None, and any value not listed, give no icon.
QMessageBox::Icon toQt(MessageBoxes::Icon icon)
{
    switch (icon) {
    case MessageBoxes::Icon::Note:
        return QMessageBox::Information;
    case MessageBoxes::Icon::Caution:
        return QMessageBox::Warning;
    case MessageBoxes::Icon::Stop:
        return QMessageBox::Critical;
    case MessageBoxes::Icon::Question:
        return QMessageBox::Question;
    case MessageBoxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtMessageBoxes::message(const QString& text)
{
    QMessageBox box(
        QMessageBox::NoIcon, QStringLiteral("Vorello"), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtMessageBoxes::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorello"), text,
        QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    // Cancel is the default so that Return alone never confirms.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

namespace {
int chooseImpl(const MessageBoxes::Dialog& dialog)
{
    QMessageBox box(toQt(dialog.icon), dialog.title.isEmpty() ? QStringLiteral("Vorello") : dialog.title,
        dialog.text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(dialog.explanation);
    // Texts are shown as given, never read as markup (an explanation may come from a server).
    for (const char* name : { "qt_msgbox_label", "qt_msgbox_informativelabel" }) {
        // The labels are found by the object names QMessageBox gives them; a label that is not
        // found is left as it is.
        if (auto* label = box.findChild<QLabel*>(QLatin1String(name))) {
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
        }
    }
    QList<QPushButton*> buttons;
    for (const QString& caption : dialog.buttons)
        buttons.append(box.addButton(caption, QMessageBox::ActionRole));
    // An index outside the list leaves the box's own choice of default.
    if (dialog.defaultButton >= 0 && dialog.defaultButton < buttons.size())
        box.setDefaultButton(buttons.at(dialog.defaultButton));
    // Buttons keep the action role so that they stay in the caller's order; without an escape
    // button a message box ignores Escape and its close box.
    if (dialog.cancelButton >= 0 && dialog.cancelButton < buttons.size())
        box.setEscapeButton(buttons.at(dialog.cancelButton));
    box.exec();
    // With buttons "Save", "Don't Save", "Cancel" and cancelButton 2, Escape reports the Cancel
    // button and this returns 2; with no button clicked, indexOf gives -1.
    return static_cast<int>(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}
} // namespace

int QtMessageBoxes::choose(const Dialog& dialog)
{
    return chooseImpl(dialog);
}

void QtMessageBoxes::beep()
{
    QApplication::beep();
}
