#include "app/CommandLine.h"

#include "catalogue/CatalogueFile.h"
#include "editor/BuiltInIngredients.h"
#include "import/FileImportTarget.h"
#include "import/ImportPlan.h"
#include "import/ImportSetUp.h"
#include "import/RecipeExport.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "storage/DataFolder.h"
#include "storage/DataFolderChoice.h"
#include "storage/DataFolderLock.h"
#include "storage/MenuItemFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <cstring>

namespace CommandLine {

namespace {

    enum ExitCode
    {
        Success = 0,
        Failure = 1,
        UsageError = 2,
        FolderInUse = 3
    };

    const char* const ImportOption = "import";
    const char* const ExportMealMasterOption = "export-mealmaster";
    const char* const ExportCooklangOption = "export-cooklang";
    const char* const ForceOption = "force";

    // Titles and names come from files: a control character or a change of writing direction
    // in them would act on the terminal (move the cursor, hide or reverse what follows). They are
    // shown as \xNN or \uNNNN instead; only the line breaks of the messages themselves stay.
    QString printable(const QString& text)
    {
        QString shownText;
        shownText.reserve(text.size());
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            const bool control = (code < 0x20 && code != u'\n') || (code >= 0x7f && code < 0xa0);
            const bool direction = code == 0x061c || code == 0x200e || code == 0x200f
                || (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
            if (control)
                shownText += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
            else if (direction)
                shownText += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
            else
                shownText += c;
        }
        return shownText;
    }

    void print(FILE* stream, const QString& text)
    {
        std::fputs(printable(text).toLocal8Bit().constData(), stream);
        std::fputc('\n', stream);
    }

    void out(const QString& text)
    {
        print(stdout, text);
    }

    void err(const QString& text)
    {
        print(stderr, text);
    }

    QString shown(const QString& path)
    {
        return QDir::toNativeSeparators(path);
    }

    // Whether the arguments ask for a command at all, or are wrong for a start of the windows.
    bool asksForCommand(int argc, char* argv[])
    {
        for (int i = 1; i < argc; ++i) {
            const char* argument = argv[i];
            if (std::strcmp(argument, "--") == 0)
                return false;
            for (const char* option : { "--import", "--export-mealmaster", "--export-cooklang" }) {
                const size_t length = std::strlen(option);
                if (std::strncmp(argument, option, length) == 0
                    && (argument[length] == '\0' || argument[length] == '='))
                    return true;
            }
            if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
                return true;
        }
        return false;
    }

    // What a start of the windows takes besides --data-folder: the options of Qt's window system,
    // given with one dash or two, and whether each takes a value.
    struct WindowOption
    {
        const char* name;
        bool takesValue;
    };
    constexpr WindowOption kWindowOptions[] = { { "platform", true }, { "platformpluginpath", true },
        { "platformtheme", true }, { "plugin", true }, { "qwindowgeometry", true }, { "qwindowicon", true },
        { "qwindowtitle", true }, { "reverse", false }, { "session", true }, { "style", true },
        { "stylesheet", true }, { "widgetcount", false }, { "display", true }, { "geometry", true },
        { "title", true }, { "name", true }, { "visual", true }, { "ncols", true }, { "cmap", false },
        { "nograb", false }, { "dograb", false }, { "sync", false }, { "qmljsdebugger", true } };

    // An argument that neither a command nor the windows take: such a start ends with a usage
    // error instead of opening the windows.
    bool hasUnknownArgument(int argc, char* argv[])
    {
        const QByteArray dataFolder = DataFolderChoice::optionName().toLatin1();
        for (int i = 1; i < argc; ++i) {
            QByteArray argument(argv[i]);
            if (argument == dataFolder) {
                ++i;
                continue;
            }
            if (argument.startsWith(dataFolder + '='))
                continue;
            if (!argument.startsWith('-') || argument == "-" || argument == "--")
                return true;
            argument = argument.mid(argument.startsWith("--") ? 2 : 1);
            const qsizetype equals = argument.indexOf('=');
            const QByteArray name = equals < 0 ? argument : argument.left(equals);
            bool known = false;
            for (const WindowOption& option : kWindowOptions) {
                if (name == option.name) {
                    known = true;
                    if (option.takesValue && equals < 0)
                        ++i;
                    break;
                }
            }
            if (!known)
                return true;
        }
        return false;
    }

    int usageError(const QString& message)
    {
        err(QStringLiteral("vorello: %1").arg(message));
        err(QStringLiteral("Try \u201Cvorello --help\u201D for the options."));
        return UsageError;
    }

    int importFiles(const QStringList& sources)
    {
        FileImportTarget target;
        const QStringList unreadable = target.load();
        const ImportSetUp::SetUp setUp = ImportSetUp::make(
            target.catalogueRows(), BuiltInIngredients::list() + target.userIngredients(), unreadable);
        if (!setUp.ok()) {
            err(setUp.refusal());
            return Failure;
        }

        const RecipeFiles::Reading reading = RecipeFiles::readFilesAndPages(sources);
        for (const QString& error : reading.errors)
            out(QStringLiteral("not imported: %1").arg(error));

        ImportPlan::Context context = setUp.context;
        context.proposals = false;
        const ImportPlan plan = ImportPlan::make(reading.recipes, context);
        const RecipeImport::Outcome outcome
            = plan.recipes.isEmpty() ? RecipeImport::Outcome() : RecipeImport::run(plan, target);

        for (const ImportPlan::Recipe& recipe : plan.recipes) {
            const QString name = recipe.finalName();
            const QString file = shown(recipe.file);
            if (outcome.imported.contains(name)) {
                const int count = int(plan.itemRecord(recipe).ingredients.size());
                out(QStringLiteral("imported: %1 (%2 ingredient%3)")
                        .arg(name)
                        .arg(count)
                        .arg(count == 1 ? QString() : QStringLiteral("s")));
            } else {
                out(QStringLiteral("not imported: %1").arg(name));
            }
            for (const QString& remark : recipe.remarks)
                out(QStringLiteral("  %1: %2").arg(file, remark));
        }
        for (const QString& problem : outcome.problems)
            err(problem);

        QString summary = QStringLiteral("%1 recipe(s) imported").arg(outcome.imported.size());
        if (!outcome.notImported.isEmpty())
            summary += QStringLiteral(", %1 not imported").arg(outcome.notImported.size());
        if (!reading.errors.isEmpty())
            summary += QStringLiteral(", %1 file(s) not read").arg(reading.errors.size());
        summary += QStringLiteral("; %1 new ingredient(s).").arg(outcome.newIngredients);
        out(summary);
        return reading.errors.isEmpty() && outcome.ok() ? Success : Failure;
    }

    // The menu items of the catalogue; false when the catalogue could not be read.
    bool catalogueItems(QList<RecipeExport::Item>& items)
    {
        NameListFile::Content catalogue;
        const TextLines::ReadResult read = CatalogueFile::file().read(catalogue);
        if (read.status == TextLines::ReadResult::Status::Unreadable) {
            err(TextLines::readFailureMessage(CatalogueFile::file().filePath(), read.error));
            err(QStringLiteral("Nothing was exported."));
            return false;
        }
        items = RecipeExport::catalogueItems(catalogue.names);
        return true;
    }

    int reportExport(const QList<RecipeExport::Item>& items, const RecipeExport::Outcome& outcome,
        const QString& where, const QString& folder)
    {
        for (const RecipeExport::Item& item : items) {
            if (outcome.exported.contains(item.name))
                out(QStringLiteral("exported: %1").arg(item.name));
            else if (outcome.existing.contains(item.name))
                out(QStringLiteral("not exported: %1 (\u201C%2\u201D exists and was left as it is)")
                        .arg(item.name,
                            shown(QDir(folder).filePath(RecipeExport::cooklangFileName(item.name)))));
            else
                out(QStringLiteral("not exported: %1").arg(item.name));
        }
        for (const QString& problem : outcome.problems)
            err(problem);
        out(QStringLiteral("%1 of %2 menu item(s) exported to \u201C%3\u201D.")
                .arg(outcome.exported.size())
                .arg(items.size())
                .arg(shown(where)));
        return outcome.ok() ? Success : Failure;
    }

    int exportMealMaster(const QString& path, bool replace)
    {
        const QFileInfo existing(path);
        if (!replace && (existing.exists() || existing.isSymLink())) {
            err(QStringLiteral("\u201C%1\u201D exists and was left as it is (--force replaces it). Nothing "
                               "was exported.")
                    .arg(shown(path)));
            return Failure;
        }
        QList<RecipeExport::Item> items;
        if (!catalogueItems(items))
            return Failure;
        return reportExport(items, RecipeExport::writeMealMaster(items, path), path, {});
    }

    int exportCooklang(const QString& folder, bool replace)
    {
        QList<RecipeExport::Item> items;
        if (!catalogueItems(items))
            return Failure;
        if (items.isEmpty()) {
            err(QStringLiteral("The catalogue has no menu item: nothing was exported."));
            return Failure;
        }
        return reportExport(items, RecipeExport::writeCooklang(items, folder, replace), folder, folder);
    }

} // namespace

QString helpText()
{
    return QStringLiteral(
        "Usage: vorello [--data-folder DIR] [--import FILE... | --export-mealmaster FILE | "
        "--export-cooklang DIR [--force] | --help]\n"
        "\n"
        "Without these options Vorello opens its windows. These work without any window, also where "
        "no display is available:\n"
        "\n"
        "  --import FILE...          import the recipes of MealMaster (.mmf, .mm, .txt), Cooklang (.cook)\n"
        "                            and saved web page (.html, .htm, .json) files, and of web pages\n"
        "                            given by their http:// or https:// address: ingredient names the\n"
        "                            list has (letter case ignored) and names mapped in earlier imports\n"
        "                            apply, other names become your own ingredients as written; a name\n"
        "                            the catalogue has already is numbered; the new menu items go under\n"
        "                            \"* Imported\"\n"
        "  --export-mealmaster FILE  write every menu item of the catalogue, in its order, with its\n"
        "                            recipe note as one MealMaster file; an existing FILE is left as it is\n"
        "  --export-cooklang DIR     write every menu item as a Cooklang file \"<name>.cook\" in the\n"
        "                            folder DIR; files there already are left as they are\n"
        "  --force                   with an export: replace the files that exist (never a file of the\n"
        "                            data folder, never through a link)\n"
        "  --help                    show this text\n"
        "  %1\n"
        "\n"
        "Each prints a line per recipe or menu item and a summary. Exit codes: 0 all went well; 1 a file "
        "or page could not be read or held no recipe (the others are still imported), or a write "
        "failed; 2 a wrong command line; 3 a Vorello window has the data folder open (nothing is "
        "touched then).")
        .arg(DataFolderChoice::helpLine());
}

int run(int argc, char* argv[])
{
    if (!asksForCommand(argc, argv) && !hasUnknownArgument(argc, argv))
        return NoCommand;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vorello"));

    QCommandLineParser parser;
    const QCommandLineOption importOption(QString::fromLatin1(ImportOption));
    const QCommandLineOption mealMasterOption(
        QString::fromLatin1(ExportMealMasterOption), QString(), QStringLiteral("FILE"));
    const QCommandLineOption cooklangOption(
        QString::fromLatin1(ExportCooklangOption), QString(), QStringLiteral("DIR"));
    const QCommandLineOption dataFolderOption(
        DataFolderChoice::optionName().mid(2), QString(), QStringLiteral("DIR"));
    const QCommandLineOption forceOption(QString::fromLatin1(ForceOption));
    const QCommandLineOption helpOption(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    parser.addOptions(
        { importOption, mealMasterOption, cooklangOption, forceOption, dataFolderOption, helpOption });
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    if (parser.isSet(helpOption)) {
        out(helpText());
        return Success;
    }
    const int commands = int(parser.isSet(importOption)) + int(parser.isSet(mealMasterOption))
        + int(parser.isSet(cooklangOption));
    if (commands > 1)
        return usageError(
            QStringLiteral("--import, --export-mealmaster and --export-cooklang go one at a time."));
    if (commands == 0 && parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("--import, --export-mealmaster or --export-cooklang is missing."));
    if (parser.isSet(forceOption) && !parser.isSet(mealMasterOption) && !parser.isSet(cooklangOption))
        return usageError(QStringLiteral("--force goes with --export-mealmaster or --export-cooklang."));
    const QStringList sources = parser.positionalArguments();
    if (parser.isSet(importOption) && sources.isEmpty())
        return usageError(QStringLiteral("--import needs the files to import: vorello --import FILE..."));
    if (!parser.isSet(importOption) && !sources.isEmpty())
        return usageError(QStringLiteral("unexpected argument \u201C%1\u201D.").arg(sources.first()));
    if (parser.values(mealMasterOption).size() > 1 || parser.values(cooklangOption).size() > 1
        || parser.values(dataFolderOption).size() > 1)
        return usageError(QStringLiteral("an option is given twice."));

    const DataFolderChoice::Choice choice = DataFolderChoice::chooseAtStart(arguments);
    if (!choice.error.isEmpty()) {
        err(choice.error);
        return UsageError;
    }
    if (!choice.notice.isEmpty())
        err(choice.notice);
    DataFolder::use(choice.path, choice.source);

    // The folder is the running window's while it holds the lock: nothing is touched then. No
    // question is asked here; a lock of another computer is left alone as well. A lock that cannot
    // be made (a read-only folder) does not keep an export from reading the folder.
    QDir().mkpath(DataFolder::path());
    DataFolderLock lock(DataFolder::path());
    const DataFolderLock::State locked = lock.tryLock();
    if (locked == DataFolderLock::State::InUse || locked == DataFolderLock::State::OtherComputer) {
        const DataFolderLock::Holder holder = lock.holder();
        lock.unlock();
        QString who;
        if (holder.pid > 0)
            who = QStringLiteral(" (process %1%2)")
                      .arg(holder.pid)
                      .arg(holder.host.isEmpty() ? QString()
                                                 : QStringLiteral(" on \u201C%1\u201D").arg(holder.host));
        err(QStringLiteral("Vorello has the data folder \u201C%1\u201D open%2. Quit it and try again; "
                           "nothing was changed.")
                .arg(shown(DataFolder::path()), who));
        return FolderInUse;
    }
    if (locked == DataFolderLock::State::Failed)
        err(QStringLiteral("The lock file \u201C%1\u201D cannot be made (%2); going on without it.")
                .arg(shown(lock.filePath()), lock.error()));

    RecipeImport::clearCutShort();
    if (parser.isSet(importOption))
        return importFiles(sources);
    if (parser.isSet(mealMasterOption))
        return exportMealMaster(parser.value(mealMasterOption), parser.isSet(forceOption));
    return exportCooklang(parser.value(cooklangOption), parser.isSet(forceOption));
}

} // namespace CommandLine
