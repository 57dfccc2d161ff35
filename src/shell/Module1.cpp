#include "shell/Module1.h"

#include "storage/DataFolder.h"

#include <QDir>

QString Module1::prepFolderPath()
{
    return DataFolder::filePath(QStringLiteral("VorelloPrep"));
}

bool Module1::CheckPrepFolder()
{
    return QDir().mkpath(prepFolderPath());
}

void Module1::reset()
{
    SelectedMeal.clear();
    AddItemFlag = false;
    NP.clear();
    ActDescription.clear();
    whichDate = QDate();
    d = QDate();
    PageSetUp.clear();
    ps = QPageLayout();
    S.clear();
}
