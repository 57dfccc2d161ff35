/*
 * Shows the data folder in use and where it was chosen, opens it in the file manager, and moves it
 * elsewhere. The path and its source are read again each time the window is shown, because Close
 * only hides the window and the same object is shown again later. A move asks for a folder, hands
 * it to DataFolderMove together with the save callback and a three-button question, and reports
 * the result's message. Only when the outcome is Moved does the window restart the program and
 * quit. useAtStart is separate from the window: it runs once, before any window, to put the chosen
 * folder in use.
 */
#include "app/DataFolderWindow.h"

#include "platform/AccessibleNames.h"
#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "shell/ApplicationPort.h"
#include "storage/DataFolderMove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <cstdio>

namespace {

// Turns the forward slashes Qt uses into the platform's own separators, for text the user reads.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DataFolderWindow::DataFolderWindow()
{
    setObjectName(QStringLiteral("DataFolderWindow"));
    setWindowTitle(QStringLiteral("Data Folder"));

    auto* layout = new QGridLayout(this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("DataFolderPath"));
    m_path->setReadOnly(true);
    // There to be read and copied from: the focus starts on the buttons, and Tab passes it by.
    m_path->setFocusPolicy(Qt::ClickFocus);
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("DataFolderSource"));
    m_source->setWordWrap(true);
    auto* open = PushButtons::make(this, QStringLiteral("OpenFolder"), QStringLiteral("Open Folder"));
    auto* move = PushButtons::make(this, QStringLiteral("MoveTo"), QStringLiteral("Move To..."));
    auto* close = PushButtons::make(this, QStringLiteral("CloseDataFolder"), QStringLiteral("Close"));

    auto* pathLabel = new QLabel(QStringLiteral("Vorello keeps its files in this folder:"), this);
    AccessibleNames::labelFor(pathLabel, m_path);
    layout->addWidget(pathLabel, 0, 0, 1, 3);
    layout->addWidget(m_path, 1, 0, 1, 3);
    layout->addWidget(m_source, 2, 0, 1, 3);
    layout->addWidget(open, 3, 0);
    layout->addWidget(move, 3, 1);
    layout->addWidget(close, 3, 2);
    setMinimumWidth(480);

    // The default restart runs the same executable again, with no arguments and in the current
    // directory; setRestart can replace it.
    m_restart = [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath());
    };
    connect(open, &QPushButton::clicked, this, &DataFolderWindow::OpenFolder_Action);
    connect(move, &QPushButton::clicked, this, &DataFolderWindow::MoveTo_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

// An error wins over any notice, and then no folder is put in use. A choice with no error shows
// its notice, if any, before the folder is put in use.
bool DataFolderWindow::useAtStart(const DataFolderChoice::Choice& choice)
{
    if (!choice.error.isEmpty()) {
        std::fprintf(stderr, "vorello: %s\n", qPrintable(choice.error));
        // Typed on a command line, where the line above is read; otherwise the user may have
        // started Vorello from the desktop and sees only a window.
        if (choice.source != DataFolder::Source::CommandLine && choice.source != DataFolder::Source::Default)
            Platform::messageBoxes().message(choice.error);
        return false;
    }
    if (!choice.notice.isEmpty())
        Platform::messageBoxes().message(choice.notice);
    DataFolder::use(choice.path, choice.source);
    return true;
}

QString DataFolderWindow::sourceText(DataFolder::Source source)
{
    return DataFolderMove::sourceText(source, DataFolder::defaultPath());
}

// The folder may have been moved or put in use since the window was last shown, so both texts are
// filled in again before it appears.
void DataFolderWindow::showEvent(QShowEvent* event)
{
    showFolder();
    QDialog::showEvent(event);
}

void DataFolderWindow::showFolder()
{
    m_path->setText(native(DataFolder::path()));
    m_source->setText(sourceText(DataFolder::source()));
}

void DataFolderWindow::OpenFolder_Action()
{
    // The folder is made first if it is missing, so the file manager has something to open.
    DataFolder::ensureExists();
    if (!Platform::desktop().openFile(DataFolder::path())) {
        Platform::messageBoxes().message(
            QStringLiteral("No file manager could be started for \u201C%1\u201D.")
                .arg(native(DataFolder::path())));
    }
}

void DataFolderWindow::MoveTo_Action()
{
    // The dialog starts in the folder that holds the data folder. An empty result means the user
    // cancelled, and nothing happens.
    const QString chosen = Platform::fileDialogs().existingDirectory(
        this, QStringLiteral("Move Vorello\u2019s Files To"), QFileInfo(DataFolder::path()).absolutePath());
    if (!chosen.isEmpty())
        moveTo(chosen);
}

void DataFolderWindow::moveTo(const QString& chosen)
{
    MessageBoxes& boxes = Platform::messageBoxes();
    DataFolderMove::Steps steps;
    steps.saveHeld = m_saveHeld;
    // The answer is the index of the button pressed: 0 Replace, 1 Keep Theirs, 2 Cancel. Cancel is
    // both the default and the Escape button.
    steps.askAboutDiffering = [&boxes](const QString& text, const QString& explanation) {
        MessageBoxes::Dialog dialog;
        dialog.title = QStringLiteral("Data Folder");
        dialog.icon = MessageBoxes::Icon::Caution;
        dialog.text = text;
        dialog.explanation = explanation;
        dialog.buttons = QStringList { QStringLiteral("Replace"), QStringLiteral("Keep Theirs"),
            QStringLiteral("Cancel") };
        dialog.defaultButton = 2;
        dialog.cancelButton = 2;
        return boxes.choose(dialog);
    };
    const DataFolderMove::Result result
        = DataFolderMove(DataFolder::path(), DataFolder::source(), DataFolder::defaultPath())
              .run(chosen, steps);
    // The message is shown for every outcome, including a cancelled or failed move.
    if (!result.message.isEmpty())
        boxes.message(result.message);
    if (result.outcome != DataFolderMove::Outcome::Moved)
        return;
    // Once the files are moved, the program quits even when it could not start again, and the user
    // is told to start it by hand.
    if (!m_restart || !m_restart())
        boxes.message(
            QStringLiteral("Vorello could not start again by itself. Start it again to use the new folder."));
    // The quit happens only when an application port exists.
    if (ApplicationPort* application = ApplicationPort::instance())
        application->quit();
}
