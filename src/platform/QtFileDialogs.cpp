#include "platform/QtFileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::saveFileName(
    QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}
