/*
 * Runs Vorello's commands that work without any window. `run` first decides from the raw arguments
 * whether a command is asked for, or an argument no window start takes; otherwise it returns
 * NoCommand so the windows open. Otherwise it parses with QCommandLineParser, allows only one
 * command, and picks the data folder. `--find`, `--shopping-list` and `--export-ics` then run
 * without the folder's lock. Import and the recipe exports first take the lock, and stop with
 * FolderInUse while a window holds it. All messages pass through `print`, which escapes characters
 * that would act on a terminal.
 */
#include "app/CommandLine.h"

#include "calendar/PlannedMeals.h"
#include "calendar/PlansCalendarExport.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueIndex.h"
#include "catalogue/CatalogueRows.h"
#include "editor/BuiltInIngredients.h"
#include "import/FileImportTarget.h"
#include "import/ImportPlan.h"
#include "import/ImportSetUp.h"
#include "import/RecipeExport.h"
#include "import/RecipeFiles.h"
#include "import/RecipeImport.h"
#include "plan/PlannedShoppingList.h"
#include "platform/Platform.h"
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
#include <unistd.h>

namespace CommandLine {

namespace {

    // The process exit codes; the help text promises these numbers, so a change here must change
    // it too.
    enum ExitCode
    {
        Success = 0,
        Failure = 1,
        UsageError = 2,
        FolderInUse = 3
    };

    // Option names without dashes, as QCommandLineOption takes them; `asksForCommand` repeats the
    // command names with their dashes and must be kept in step.
    const char* const ImportOption = "import";
    const char* const ExportMealMasterOption = "export-mealmaster";
    const char* const ExportCooklangOption = "export-cooklang";
    const char* const ShoppingListOption = "shopping-list";
    const char* const ExportIcsOption = "export-ics";
    const char* const ForceOption = "force";
    const char* const FindOption = "find";

    // Titles and names come from files: a control character or a change of writing direction
    // in them would act on the terminal (move the cursor, hide or reverse what follows). They are
    // shown as \xNN or \uNNNN instead; only the line breaks of the messages themselves stay.
    QString printable(const QString& text)
    {
        // Reserved at the input's size, the common case where nothing needs escaping.
        QString shownText;
        shownText.reserve(text.size());
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            // C0 controls except the line break, and DEL with the C1 controls (0x7f to 0x9f); a
            // tab, 0x09, comes out as the four characters \x09.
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
        // Converted to the locale's encoding, then one line break added, so each call prints
        // exactly one line.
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
        // Paths are shown with the platform's separators, so on Windows "C:/data/x" is shown as
        // "C:\data\x".
        return QDir::toNativeSeparators(path);
    }

    // Whether the arguments ask for a command at all, or are wrong for a start of the windows.
    bool asksForCommand(int argc, char* argv[])
    {
        // Scans every argument, even one after a data-folder value, so a folder named like a
        // command option counts as a command.
        for (int i = 1; i < argc; ++i) {
            const char* argument = argv[i];
            // Everything after "--" is positional, so no command option can follow it.
            if (std::strcmp(argument, "--") == 0)
                return false;
            for (const char* option : { "--import", "--export-mealmaster", "--export-cooklang",
                     "--shopping-list", "--export-ics", "--find" }) {
                const size_t length = std::strlen(option);
                // An exact match, or the option followed by "=value": "--import" and
                // "--import=a.mmf" count, "--imports" does not.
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
    // Each name is matched after one or two leading dashes are stripped, so "-style" and "--style"
    // are the same entry.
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
        // The data-folder option with its dashes, as `DataFolderChoice::optionName` gives it.
        const QByteArray dataFolder = DataFolderChoice::optionName().toLatin1();
        for (int i = 1; i < argc; ++i) {
            QByteArray argument(argv[i]);
            if (argument == dataFolder) {
                // The separate value of the data-folder option is skipped, whatever it looks like.
                ++i;
                continue;
            }
            if (argument.startsWith(dataFolder + '='))
                continue;
            // A window start takes no positional argument, so a plain word, a lone "-" or "--"
            // makes the start a usage error.
            if (!argument.startsWith('-') || argument == "-" || argument == "--")
                return true;
            // "--style=fusion" becomes "style=fusion", and its name is "style"; "-platform"
            // becomes "platform".
            argument = argument.mid(argument.startsWith("--") ? 2 : 1);
            const qsizetype equals = argument.indexOf('=');
            const QByteArray name = equals < 0 ? argument : argument.left(equals);
            bool known = false;
            for (const WindowOption& option : kWindowOptions) {
                if (name == option.name) {
                    known = true;
                    // A value given with "=" is inside this argument; "-platform xcb" instead
                    // skips "xcb" as the value.
                    if (option.takesValue && equals < 0)
                        ++i;
                    break;
                }
            }
            // An unknown name makes `run` go on to the parser, whose error text then names the
            // option.
            if (!known)
                return true;
        }
        return false;
    }

    int usageError(const QString& message)
    {
        // Two lines on stderr, the message and the pointer to --help; the exit code is 2.
        err(QStringLiteral("vorello: %1").arg(message));
        err(QStringLiteral("Try \u201Cvorello --help\u201D for the options."));
        return UsageError;
    }

    int importFiles(const QStringList& sources)
    {
        FileImportTarget target;
        // The files of the data folder that could not be read go into the set-up, which may refuse
        // the import because of them.
        const QStringList unreadable = target.load();
        const ImportSetUp::SetUp setUp = ImportSetUp::make(
            target.catalogueRows(), BuiltInIngredients::list() + target.userIngredients(), unreadable);
        // A refused set-up stops before any source is read, so nothing is imported.
        if (!setUp.ok()) {
            err(setUp.refusal());
            return Failure;
        }

        // Files and web addresses are read together; each one that fails gives an error line, and
        // the rest still go on.
        const RecipeFiles::Reading reading = RecipeFiles::readFilesAndPages(sources);
        for (const QString& error : reading.errors)
            out(QStringLiteral("not imported: %1").arg(error));

        ImportPlan::Context context = setUp.context;
        // Proposals are turned off in this copy of the set-up's context only.
        context.proposals = false;
        const ImportPlan plan = ImportPlan::make(reading.recipes, context);
        const RecipeImport::Outcome outcome
            = plan.recipes.isEmpty() ? RecipeImport::Outcome() : RecipeImport::run(plan, target);

        for (const ImportPlan::Recipe& recipe : plan.recipes) {
            const QString name = recipe.finalName();
            const QString file = shown(recipe.file);
            // Looked up by the final name, which may be numbered when the catalogue already has
            // the name.
            if (outcome.imported.contains(name)) {
                const int count = int(plan.itemRecord(recipe).ingredients.size());
                // A single ingredient gives "(1 ingredient)", three give "(3 ingredients)".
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

        // For example "2 recipe(s) imported, 1 not imported, 1 file(s) not read; 3 new
        // ingredient(s)."
        QString summary = QStringLiteral("%1 recipe(s) imported").arg(outcome.imported.size());
        if (!outcome.notImported.isEmpty())
            summary += QStringLiteral(", %1 not imported").arg(outcome.notImported.size());
        if (!reading.errors.isEmpty())
            summary += QStringLiteral(", %1 file(s) not read").arg(reading.errors.size());
        summary += QStringLiteral("; %1 new ingredient(s).").arg(outcome.newIngredients);
        out(summary);
        // Success needs every source read and the import outcome ok, so one unreadable file gives
        // exit code 1 even when others were imported.
        return reading.errors.isEmpty() && outcome.ok() ? Success : Failure;
    }

    // The menu items found as the catalogue's find bar finds them, a line each: name TAB category.
    // Only reads: no lock is taken, so a Vorello window may have the folder open.
    int findItems(const QStringList& words)
    {
        NameListFile::Content catalogue;
        const TextLines::ReadResult read = CatalogueFile::file().read(catalogue);
        // Only an unreadable catalogue stops the search; any other read status goes on with the
        // names read.
        if (read.status == TextLines::ReadResult::Status::Unreadable) {
            err(TextLines::readFailureMessage(CatalogueFile::file().filePath(), read.error));
            return Failure;
        }
        CatalogueIndex index;
        index.setRows(catalogue.names);
        // The index is refreshed after its rows are set, before `find` is asked.
        index.refresh();
        // The words become one query, joined by spaces, as the find bar would hold them.
        const CatalogueIndex::Found found = index.find(words.join(QLatin1Char(' ')));
        for (const int row : found.rows) {
            const QString& name = catalogue.names.at(row);
            // Category rows are matched by the index too, but only menu items are printed.
            if (CatalogueRows::isCategoryRow(name))
                continue;
            // A negative row means the item is above the first category row, and its category
            // column stays empty.
            const int category = index.categoryRow(row);
            const QString categoryName
                = category < 0 ? QString() : CatalogueRows::categoryName(catalogue.names.at(category));
            // The TAB between the two is the line's own; one inside a name would be escaped.
            std::fputs((printable(name) + QLatin1Char('\t') + printable(categoryName) + QLatin1Char('\n'))
                           .toLocal8Bit()
                           .constData(),
                stdout);
        }
        // Exit code 0 needs at least one item found; finding only category rows still gives 1.
        return found.items > 0 ? Success : Failure;
    }

    // The menu items of the catalogue; false when the catalogue could not be read.
    bool catalogueItems(QList<RecipeExport::Item>& items)
    {
        NameListFile::Content catalogue;
        const TextLines::ReadResult read = CatalogueFile::file().read(catalogue);
        // An unreadable catalogue ends the export before any file is written, told in two lines.
        if (read.status == TextLines::ReadResult::Status::Unreadable) {
            err(TextLines::readFailureMessage(CatalogueFile::file().filePath(), read.error));
            err(QStringLiteral("Nothing was exported."));
            return false;
        }
        items = RecipeExport::catalogueItems(catalogue.names);
        return true;
    }

    // `where` is the path in the summary line; `folder` only builds the path of an existing
    // Cooklang file in the message.
    int reportExport(const QList<RecipeExport::Item>& items, const RecipeExport::Outcome& outcome,
        const QString& where, const QString& folder)
    {
        // One line per catalogue item, in catalogue order, whatever the outcome.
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
        // For example "3 of 5 menu item(s) exported to “/tmp/out.mmf”."
        out(QStringLiteral("%1 of %2 menu item(s) exported to \u201C%3\u201D.")
                .arg(outcome.exported.size())
                .arg(items.size())
                .arg(shown(where)));
        return outcome.ok() ? Success : Failure;
    }

    // True (and told) when a file is at `path` and the command line did not ask to replace it.
    bool keptAsItIs(const QString& path, bool replace)
    {
        const QFileInfo existing(path);
        // `exists` follows a link, so a link whose target is gone reports false; `isSymLink` still
        // counts it as a file there. With `replace`, nothing is checked.
        if (replace || !(existing.exists() || existing.isSymLink()))
            return false;
        err(QStringLiteral("\u201C%1\u201D exists and was left as it is (--force replaces it). Nothing was "
                           "exported.")
                .arg(shown(path)));
        return true;
    }

    int exportMealMaster(const QString& path, bool replace)
    {
        // Checked before the catalogue is read, so a kept file leaves nothing read or written.
        if (keptAsItIs(path, replace))
            return Failure;
        QList<RecipeExport::Item> items;
        if (!catalogueItems(items))
            return Failure;
        return reportExport(items, RecipeExport::writeMealMaster(items, path), path, {});
    }

    // The meals on the calendar, read without taking the data folder's lock: a command that only
    // reads may run while Vorello has the folder open. Its saves replace the file in one step, so
    // what is read is one version of it. False when the file cannot be read (told on stderr).
    bool readPlans(PlannedMeals& plans)
    {
        // Any status other than Ok is a failure, with the file's own message on stderr.
        if (plans.load() == PlansFile::ReadStatus::Ok)
            return true;
        err(plans.unreadableMessage());
        return false;
    }

    int shoppingList(const QDate& first, const QDate& last)
    {
        PlannedMeals plans;
        if (!readPlans(plans))
            return Failure;
        // The days as the plans file writes them, for the messages and the list's title.
        const QString from = PlansFile::dateText(first);
        const QString to = PlansFile::dateText(last);
        QList<PlannedMeal> meals;
        // Both the first and the last day are included, as the help text says.
        for (const PlannedMeals::Meal& meal : plans.mealsBetween(first, last))
            meals.append(meal.planned());
        if (meals.isEmpty()) {
            err(QStringLiteral("No meals are planned from %1 to %2.").arg(from, to));
            return Failure;
        }
        QList<PlannedShoppingList::MissingItem> missing;
        QStringList problems;
        // The title reads "FROM to TO"; missing items and problems are collected for stderr and
        // kept out of the list.
        const QString list
            = PlannedShoppingList::markdown(from + QStringLiteral(" to ") + to, meals, &missing, &problems);
        for (const QString& problem : problems)
            err(problem);
        if (!missing.isEmpty())
            err(PlannedShoppingList::missingMessage(missing));
        // Byte for byte what "Save List As..." writes when it goes to a file or a pipe; on a
        // terminal, names from the files must not act on it.
        const QByteArray bytes = ::isatty(STDOUT_FILENO) ? printable(list).toUtf8() : list.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        // A failed flush, such as a full disk, gives exit code 1.
        return std::fflush(stdout) == 0 ? Success : Failure;
    }

    int exportIcs(const QString& path, bool replace)
    {
        if (keptAsItIs(path, replace))
            return Failure;
        // The destination is refused inside the data folder even with --force, and this happens
        // before the plans are read.
        if (DataFolder::holds(path)) {
            err(QStringLiteral("\u201C%1\u201D is in the data folder, which holds Vorello\u2019s own files: "
                               "the planned meals are not exported there. Nothing was exported.")
                    .arg(shown(path)));
            return Failure;
        }
        PlannedMeals plans;
        if (!readPlans(plans))
            return Failure;
        // An empty calendar is a failure, and no file is written.
        if (plans.mealCount() == 0) {
            err(QStringLiteral("No meals are planned: nothing was exported."));
            return Failure;
        }
        // Written in one step with AtomicSave; the export takes the current time from the platform
        // clock.
        const SaveResult saved = AtomicSave::writeBytes(
            path, PlansCalendarExport::bytes(plans, Platform::clock().now()), AtomicSave::Link::Replace);
        if (!saved.ok) {
            err(AtomicSave::failureMessage(path, saved));
            return Failure;
        }
        out(QStringLiteral("%1 planned meal(s) exported to \u201C%2\u201D.")
                .arg(plans.mealCount())
                .arg(shown(path)));
        return Success;
    }

    int exportCooklang(const QString& folder, bool replace)
    {
        QList<RecipeExport::Item> items;
        if (!catalogueItems(items))
            return Failure;
        // An empty catalogue is a failure, and nothing is made in the folder.
        if (items.isEmpty()) {
            err(QStringLiteral("The catalogue has no menu item: nothing was exported."));
            return Failure;
        }
        // `replace` goes down to the writer, which decides file by file; the kept files come back
        // in `outcome.existing`.
        return reportExport(items, RecipeExport::writeCooklang(items, folder, replace), folder, folder);
    }

} // namespace

QString helpText()
{
    // The %1 line is filled with the data-folder option's own help line.
    return QStringLiteral(
        "Usage: vorello [--data-folder DIR] [--import FILE... | --export-mealmaster FILE | "
        "--export-cooklang DIR [--force] | --shopping-list FROM TO | --export-ics FILE [--force] | "
        "--find WORD... | --help]\n"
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
        "  --shopping-list FROM TO   print one shopping list for every meal on the calendar from the day\n"
        "                            FROM to the day TO (both yyyy-MM-dd, both included), as \"Save List\n"
        "                            As...\" writes it: merged, staples apart, \"Combine Units\" as\n"
        "                            remembered\n"
        "  --export-ics FILE         write every meal on the calendar as an iCalendar file (.ics) for\n"
        "                            other calendar programs; an existing FILE is left as it is\n"
        "  --force                   with an export: replace the files that exist (never a file of the\n"
        "                            data folder, never through a link)\n"
        "  --find WORD...            print the menu items that the catalogue's find bar finds, a line\n"
        "                            each: name, TAB, category (empty above the first category row),\n"
        "                            in catalogue order. Every word must be part of a word of the\n"
        "                            item's name, its category, an ingredient or its recipe note,\n"
        "                            letter case and accents aside. Only reads, so it also works while\n"
        "                            a Vorello window has the data folder open; exit code 0 when an\n"
        "                            item was found, 1 when none was\n"
        "  --help                    show this text\n"
        "  %1\n"
        "\n"
        "The imports and recipe exports print a line per recipe or menu item and a summary. Exit codes: "
        "0 all went well; 1 a file or page could not be read or held no recipe (the others are still "
        "imported), a write failed, no meal is planned in the days asked for, or --find found nothing; "
        "2 a wrong command line; 3 a Vorello window has the data folder open (nothing is touched then). "
        "--shopping-list, --export-ics and --find only read the data folder: they also run while Vorello "
        "has it open.")
        .arg(DataFolderChoice::helpLine());
}

int run(int argc, char* argv[])
{
    // With neither a command nor an unknown argument, the windows start; an unknown argument goes
    // on so the parser can report it.
    if (!asksForCommand(argc, argv) && !hasUnknownArgument(argc, argv))
        return NoCommand;
    // A QCoreApplication, so the commands need no display.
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
    const QCommandLineOption shoppingListOption(QString::fromLatin1(ShoppingListOption));
    const QCommandLineOption icsOption(
        QString::fromLatin1(ExportIcsOption), QString(), QStringLiteral("FILE"));
    const QCommandLineOption forceOption(QString::fromLatin1(ForceOption));
    const QCommandLineOption findOption(QString::fromLatin1(FindOption));
    const QCommandLineOption helpOption(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    parser.addOptions({ importOption, mealMasterOption, cooklangOption, shoppingListOption, icsOption,
        findOption, forceOption, dataFolderOption, helpOption });
    const QStringList arguments = QCoreApplication::arguments();
    // Unknown options and missing option values end here with the parser's own text.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    if (parser.isSet(helpOption)) {
        out(helpText());
        return Success;
    }
    // Each command option counts once, however often it is given; only one command may run.
    const int commands = int(parser.isSet(importOption)) + int(parser.isSet(mealMasterOption))
        + int(parser.isSet(cooklangOption)) + int(parser.isSet(shoppingListOption))
        + int(parser.isSet(icsOption)) + int(parser.isSet(findOption));
    if (commands > 1)
        return usageError(QStringLiteral("--import, --export-mealmaster, --export-cooklang, --shopping-list, "
                                         "--export-ics and --find go one at a time."));
    // Reached, for example, by "vorello --force" alone; a positional argument without a command is
    // reported further down instead.
    if (commands == 0 && parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("--import, --export-mealmaster, --export-cooklang, --shopping-list, "
                                         "--export-ics or --find is missing."));
    if (parser.isSet(forceOption) && !parser.isSet(mealMasterOption) && !parser.isSet(cooklangOption)
        && !parser.isSet(icsOption))
        return usageError(
            QStringLiteral("--force goes with --export-mealmaster, --export-cooklang or --export-ics."));
    const QStringList sources = parser.positionalArguments();
    if (parser.isSet(importOption) && sources.isEmpty())
        return usageError(QStringLiteral("--import needs the files to import: vorello --import FILE..."));
    // Blank words, such as --find " ", count as no words.
    if (parser.isSet(findOption) && sources.join(QString()).trimmed().isEmpty())
        return usageError(QStringLiteral("--find needs the words to find: vorello --find WORD..."));
    QDate first;
    QDate last;
    if (parser.isSet(shoppingListOption)) {
        if (sources.size() != 2)
            return usageError(QStringLiteral("--shopping-list needs the first and the last day: vorello "
                                             "--shopping-list FROM TO (yyyy-MM-dd)."));
        first = PlansFile::parseDate(sources.at(0));
        last = PlansFile::parseDate(sources.at(1));
        for (const QDate& day : { first, last }) {
            if (!day.isValid())
                return usageError(QStringLiteral("\u201C%1\u201D is not a day: days are written yyyy-MM-dd.")
                                      .arg(sources.at(day == first ? 0 : 1)));
        }
        // FROM must not come after TO; the same day for both is allowed.
        if (first > last)
            return usageError(QStringLiteral("the first day %1 comes after the last day %2.")
                                  .arg(sources.at(0), sources.at(1)));
    } else if (!parser.isSet(importOption) && !parser.isSet(findOption) && !sources.isEmpty()) {
        // Only --import, --find and --shopping-list take positional arguments.
        return usageError(QStringLiteral("unexpected argument \u201C%1\u201D.").arg(sources.first()));
    }
    // The parser accepts a repeated option, so a second value is refused here rather than one of
    // them being used.
    if (parser.values(mealMasterOption).size() > 1 || parser.values(cooklangOption).size() > 1
        || parser.values(icsOption).size() > 1 || parser.values(dataFolderOption).size() > 1)
        return usageError(QStringLiteral("an option is given twice."));

    // Chosen from the raw arguments; its error is a usage error, and its notice is only shown.
    const DataFolderChoice::Choice choice = DataFolderChoice::chooseAtStart(arguments);
    if (!choice.error.isEmpty()) {
        err(choice.error);
        return UsageError;
    }
    if (!choice.notice.isEmpty())
        err(choice.notice);
    DataFolder::use(choice.path, choice.source);

    // These only read the data folder: no lock, and nothing made in it.
    if (parser.isSet(findOption))
        return findItems(sources);
    if (parser.isSet(shoppingListOption))
        return shoppingList(first, last);
    if (parser.isSet(icsOption))
        return exportIcs(parser.value(icsOption), parser.isSet(forceOption));

    // The folder is the running window's while it holds the lock: nothing is touched then. No
    // question is asked here; a lock of another computer is left alone as well. A lock that cannot
    // be made (a read-only folder) does not keep an export from reading the folder.
    QDir().mkpath(DataFolder::path());
    DataFolderLock lock(DataFolder::path());
    const DataFolderLock::State locked = lock.tryLock();
    if (locked == DataFolderLock::State::InUse || locked == DataFolderLock::State::OtherComputer) {
        // The holder is read before the lock object is released, for the message.
        const DataFolderLock::Holder holder = lock.holder();
        lock.unlock();
        QString who;
        // The process is named only for a known pid, as " (process 123 on “host”)", or without the
        // host when it is unknown.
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
    // A lock that cannot be made only warns; the import or export still runs.
    if (locked == DataFolderLock::State::Failed)
        err(QStringLiteral("The lock file \u201C%1\u201D cannot be made (%2); going on without it.")
                .arg(shown(lock.filePath()), lock.error()));

    // Leftovers of a cut-short save or import are cleared under the lock, before the import or
    // export starts.
    RecipeImport::clearCutShort();
    if (parser.isSet(importOption))
        return importFiles(sources);
    if (parser.isSet(mealMasterOption))
        return exportMealMaster(parser.value(mealMasterOption), parser.isSet(forceOption));
    // The only command left once the others have returned is the Cooklang export.
    return exportCooklang(parser.value(cooklangOption), parser.isSet(forceOption));
}

} // namespace CommandLine
