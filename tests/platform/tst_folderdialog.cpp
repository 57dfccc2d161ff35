/*
 * Checks that the folder chooser from QtFileDialogs::folderDialog accepts a folder whose path is
 * typed into its name field. Each run builds a fresh temporary home holding a hidden .config
 * folder with one nested folder and a visible Sync folder. The data rows vary the folder the
 * dialog opens on and the text typed, with '@' standing for that home. The test forces Qt's widget
 * dialog, types the path key by key, waits for the Open button to be enabled, and compares the
 * cleaned first selected path with the expected folder.
 */
#include "platform/QtFileDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The folder chooser of "Move To...": a folder typed by its path is taken, hidden or not.
class TestFolderDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedFolderIsTaken_data();
    void typedFolderIsTaken();
};

void TestFolderDialog::typedFolderIsTaken_data()
{
    QTest::addColumn<QString>("start"); // "@": a home of the test's own
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // Typing only a relative name resolves it against the folder the dialog opened on.
    QTest::newRow("hidden folder by its name") << "@"
                                               << ".config"
                                               << "@/.config";
    QTest::newRow("hidden folder by its path, from the folder that holds it") << "@"
                                                                              << "@/.config"
                                                                              << "@/.config";
    QTest::newRow("folder inside a hidden one, from the folder that holds it") << "@"
                                                                               << "@/.config/Vorello"
                                                                               << "@/.config/Vorello";
    QTest::newRow("hidden folder by its path, from elsewhere") << "@/Sync"
                                                               << "@/.config"
                                                               << "@/.config";
    // The closing slash is dropped by cleanPath before the comparison, so the expected path has
    // none.
    QTest::newRow("hidden folder with a closing slash") << "@"
                                                        << "@/.config/"
                                                        << "@/.config";
    QTest::newRow("folder inside a hidden one") << "@/Sync"
                                                << "@/.config/Vorello"
                                                << "@/.config/Vorello";
    QTest::newRow("visible folder, from a hidden one") << "@/.config"
                                                       << "@/Sync"
                                                       << "@/Sync";
}

void TestFolderDialog::typedFolderIsTaken()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir home;
    // mkpath creates every missing folder on the way, so one call makes both the hidden folder and
    // the one inside it.
    QVERIFY(QDir().mkpath(home.filePath(".config/Vorello")) && QDir().mkpath(home.filePath("Sync")));
    // The text is taken by value and every '@' in it is replaced, which also covers rows whose
    // typed and expected paths both start with it.
    const auto expand = [&home](QString text) { return text.replace(QLatin1Char('@'), home.path()); };

    // The dialog has no parent, so the unique_ptr is its only owner and deletes it when the test
    // ends.
    const std::unique_ptr<QFileDialog> dialog(
        QtFileDialogs::folderDialog(nullptr, QStringLiteral("Move Vorello\u2019s Files To"), expand(start)));
    // The dialog of Qt's own widgets, the one a desktop without a native chooser shows.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(field && buttons);
    // The accept button of a file dialog carries the Open role, so it is found by role rather than
    // by its text.
    QPushButton* choose = buttons->button(QDialogButtonBox::Open);
    QVERIFY(choose);

    // keyClicks sends one key event per character, so the dialog reacts to the path as it does to
    // typing.
    QTest::keyClicks(field, expand(typed));

    // The button's state follows the typed text only once the dialog has handled the events, so
    // the check is retried while events are processed.
    QTRY_VERIFY(choose->isEnabled());
    // value(0) yields an empty string when nothing is selected, so a missing selection fails the
    // comparison instead of reading past the list.
    QCOMPARE(QDir::cleanPath(dialog->selectedFiles().value(0)), expand(chosen));
}

QTEST_MAIN(TestFolderDialog)
#include "tst_folderdialog.moc"
