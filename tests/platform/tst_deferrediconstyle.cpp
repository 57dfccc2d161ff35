#include "platform/DeferredIconStyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

// The style draws as the desktop's own; the menu bar's overflow button, made before its icon is
// read, still shows the very icon the desktop style gives.
class TestDeferredIconStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overflowButtonShowsTheStyleIcon();
};

void TestDeferredIconStyle::overflowButtonShowsTheStyleIcon()
{
    DeferredIconStyle::install();
    auto* style = qobject_cast<DeferredIconStyle*>(QApplication::style());
    QVERIFY(style);
    DeferredIconStyle::install(); // once only
    QCOMPARE(QApplication::style(), style);
    QCOMPARE(style->objectName(), style->baseStyle()->objectName());

    QMainWindow window;
    for (int i = 0; i < 12; ++i)
        window.menuBar()->addMenu(QStringLiteral("A long menu title %1").arg(i));
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* overflow = window.menuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
    QVERIFY(overflow && overflow->isVisible());

    const QIcon expected = style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!overflow->icon().isNull());
    QCOMPARE(overflow->icon().availableSizes(), expected.availableSizes());
    QCOMPARE(overflow->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
    QCOMPARE(overflow->grab().isNull(), false);
}

QTEST_MAIN(TestDeferredIconStyle)
#include "tst_deferrediconstyle.moc"
