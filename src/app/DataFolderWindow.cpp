#include "app/DataFolderWindow.h"

#include "platform/Platform.h"
#include "platform/PushButtons.h"
#include "shell/ApplicationPort.h"
#include "storage/DataFolderCopy.h"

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

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString rememberedFile()
{
    return QDir(DataFolder::defaultPath()).filePath(DataFolderChoice::fileName());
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
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("DataFolderSource"));
    m_source->setWordWrap(true);
    auto* open = PushButtons::make(this, QStringLiteral("OpenFolder"), QStringLiteral("Open Folder"));
    auto* move = PushButtons::make(this, QStringLiteral("MoveTo"), QStringLiteral("Move To..."));
    auto* close = PushButtons::make(this, QStringLiteral("CloseDataFolder"), QStringLiteral("Close"));

    layout->addWidget(
        new QLabel(QStringLiteral("Vorello keeps its files in this folder:"), this), 0, 0, 1, 3);
    layout->addWidget(m_path, 1, 0, 1, 3);
    layout->addWidget(m_source, 2, 0, 1, 3);
    layout->addWidget(open, 3, 0);
    layout->addWidget(move, 3, 1);
    layout->addWidget(close, 3, 2);
    setMinimumWidth(480);

    m_restart = [] {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath());
    };
    connect(open, &QPushButton::clicked, this, &DataFolderWindow::OpenFolder_Action);
    connect(move, &QPushButton::clicked, this, &DataFolderWindow::MoveTo_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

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
    switch (source) {
    case DataFolder::Source::Remembered:
        return QStringLiteral("Chosen with \u201CMove To...\u201D and remembered in \u201C%1\u201D.")
            .arg(native(rememberedFile()));
    case DataFolder::Source::CommandLine:
        return QStringLiteral("Given for this run with %1 on the command line.")
            .arg(DataFolderChoice::optionName());
    case DataFolder::Source::Environment:
        return QStringLiteral("Given for this run by the environment variable %1.")
            .arg(DataFolderChoice::environmentVariable());
    case DataFolder::Source::Default:
        break;
    }
    return QStringLiteral("This is Vorello\u2019s usual folder, the preferences folder.");
}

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
    DataFolder::ensureExists();
    if (!Platform::desktop().openFile(DataFolder::path())) {
        Platform::messageBoxes().message(
            QStringLiteral("No file manager could be started for \u201C%1\u201D.")
                .arg(native(DataFolder::path())));
    }
}

void DataFolderWindow::MoveTo_Action()
{
    const QString chosen = Platform::fileDialogs().existingDirectory(
        this, QStringLiteral("Move Vorello\u2019s Files To"), QFileInfo(DataFolder::path()).absolutePath());
    if (!chosen.isEmpty())
        moveTo(chosen);
}

void DataFolderWindow::moveTo(const QString& chosen)
{
    MessageBoxes& boxes = Platform::messageBoxes();
    const QString from = DataFolder::path();
    const QString to = QDir::cleanPath(QDir(from).absoluteFilePath(chosen));
    if (DataFolderChoice::sameFolder(from, to)) {
        boxes.message(QStringLiteral("Vorello already keeps its files in \u201C%1\u201D.").arg(native(to)));
        return;
    }
    const DataFolderChoice::Remembered remembered = DataFolderChoice::read(DataFolder::defaultPath());
    if (remembered.status == DataFolderChoice::Remembered::Status::Unreadable
        || remembered.status == DataFolderChoice::Remembered::Status::Foreign) {
        boxes.message(QStringLiteral("Vorello cannot remember another folder in \u201C%1\u201D: the file "
                                     "could not be read or is not Vorello\u2019s, and it is left untouched. "
                                     "Nothing was copied.")
                          .arg(native(rememberedFile())));
        return;
    }
    if (m_saveNow && !m_saveNow()) {
        boxes.message(
            QStringLiteral("Vorello could not first save what it holds to its files in \u201C%1\u201D, "
                           "so nothing was copied.")
                .arg(native(from)));
        return;
    }

    DataFolderCopy copy(from, to);
    bool keepTheirs = false;
    if (copy.prepare()) {
        const QStringList differing = copy.differing();
        if (!differing.isEmpty()) {
            MessageBoxes::Dialog dialog;
            dialog.title = QStringLiteral("Data Folder");
            dialog.icon = MessageBoxes::Icon::Caution;
            dialog.text = QStringLiteral("The folder \u201C%1\u201D already has files of Vorello with other "
                                         "contents than the ones in use:")
                              .arg(native(to));
            dialog.explanation = differing.join(QLatin1Char('\n'))
                + QStringLiteral("\n\n\u201CReplace\u201D puts the files in use in their place; \u201CKeep "
                                 "Theirs\u201D keeps these, and Vorello uses them from now on.");
            dialog.buttons = QStringList { QStringLiteral("Replace"), QStringLiteral("Keep Theirs"),
                QStringLiteral("Cancel") };
            dialog.defaultButton = 2;
            dialog.cancelButton = 2;
            const int answer = boxes.choose(dialog);
            if (answer != 0 && answer != 1)
                return;
            keepTheirs = answer == 1;
        }
        if (copy.run(keepTheirs)) {
            const SaveResult saved = DataFolderChoice::remember(DataFolder::defaultPath(), to);
            if (saved.ok) {
                const DataFolder::Source source = DataFolder::source();
                if (source == DataFolder::Source::CommandLine || source == DataFolder::Source::Environment) {
                    boxes.message(
                        QStringLiteral("Vorello\u2019s files are copied to \u201C%1\u201D, checked byte "
                                       "for byte, and that folder is remembered. This run keeps using "
                                       "\u201C%2\u201D: %3 The remembered folder is used from the next "
                                       "start without it.")
                            .arg(native(to), native(from), sourceText(source)));
                    return;
                }
                boxes.message(
                    QStringLiteral("Vorello\u2019s files are copied to \u201C%1\u201D and checked byte "
                                   "for byte; Vorello now starts again on that folder. The files in "
                                   "\u201C%2\u201D are left as they were: delete them when you no longer "
                                   "need them.")
                        .arg(native(to), native(from)));
                if (!m_restart || !m_restart()) {
                    boxes.message(QStringLiteral(
                        "Vorello could not start again by itself. Start it again to use the new folder."));
                }
                if (ApplicationPort* application = ApplicationPort::instance())
                    application->quit();
                return;
            }
            copy.undo();
            boxes.message(QStringLiteral("Vorello could not remember the folder in \u201C%1\u201D: %2\n\nThe "
                                         "copies were taken back; Vorello still uses \u201C%3\u201D.")
                              .arg(native(rememberedFile()), saved.error, native(from)));
            return;
        }
    }
    boxes.message(
        QStringLiteral("Vorello could not copy its files to \u201C%1\u201D. %2\n\nBoth folders are as "
                       "they were, and Vorello still uses \u201C%3\u201D.")
            .arg(native(to), copy.failure(), native(from)));
}
