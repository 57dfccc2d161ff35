/*
 * Shows the help text in a fixed-size window and prints it through the platform print service. The
 * window handles only the FilePrintHelp menu item. printHelp gets a help window from the registry,
 * creating a hidden one when none exists, and prints its text area. It then closes whichever help
 * window exists.
 */
#include "help/Help.h"

#include "help/HelpDocument.h"
#include "platform/PagedTextPrinter.h"
#include "platform/Platform.h"
#include "platform/PrintStamp.h"
#include "shell/ApplicationPort.h"
#include "shell/MenuBars.h"
#include "shell/WindowRegistry.h"

#include <QMenuBar>
#include <QTextEdit>

Help::Help()
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Vorello Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // install returns the menu bar so that its height can be added to the fixed window size below.
    QMenuBar* bar = MenuBars::install(this, MenuBars::Kind::MenuBar1);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    m_text->setAccessibleName(windowTitle());
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setPlainText(HelpDocument::text());
    setCentralWidget(m_text);
    // The text area is 400 by 393; the menu bar sits above it.
    setFixedSize(400, 393 + bar->sizeHint().height());
}

bool Help::handleMenuCommand(const QString& itemName)
{
    if (itemName != QLatin1String("FilePrintHelp"))
        return false;
    // The printing closes this window; the registry outlives it.
    printHelp(ApplicationPort::instance()->windows());
    return true;
}

void Help::printHelp(WindowRegistry& windows)
{
    // The stamp is taken before the print dialog opens, so the footer shows when printing was
    // asked for, not when the dialog was confirmed.
    const QString stamp = printStamp(Platform::clock().now());
    if (std::unique_ptr<PageSurface> page = Platform::printService().openPrintDialog()) {
        // The text is read from the window rather than from HelpDocument, so anything the user
        // typed into an open help window is printed too.
        const Help* help = windows.get<Help>(WindowRegistry::Creation::Hidden);
        PagedTextPrinter::print(*page, help->TextArea1()->toPlainText(), HelpDocument::printLayout(), stamp);
    } // the pages go to the printer here
    if (Help* help = windows.existing<Help>())
        help->close();
}
