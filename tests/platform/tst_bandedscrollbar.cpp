/*
 * Checks a banded scroll bar against a plain QScrollBar by comparing what each puts on the screen.
 * The helper shown sets up the given bar, shows it, optionally holds the mouse on the handle or
 * the add-line arrow, and grabs its screen pixels. One test counts the process's threads before
 * and after a tall banded bar is painted. Another compares both bars under one shared Fusion style
 * for many handle positions, sizes, states and both orientations. The last does the same under the
 * Windows style.
 */
#include "ScreenPixels.h"
#include "platform/BandedScrollBar.h"

#include <QApplication>
#include <QDir>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtTest>

// A tall scroll bar paints in bands of fewer rows than the raster engine hands to its drawing
// threads, with the very pixels of a scroll bar painted whole.
class TestBandedScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintingStartsNoDrawingThread();
    void pixelsAreThoseOfAScrollBarPaintedWhole_data();
    void pixelsAreThoseOfAScrollBarPaintedWhole();
    void otherStylesPaintWhole();
};

namespace {

enum class State
{
    Plain,
    HandlePressed,
    ArrowPressed,
    Disabled
};

// Each thread of a Linux process has one directory under /proc/self/task, so counting the entries
// gives the live thread count, including the calling thread.
int threadCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// What the bar shows on the screen in the given state.
QImage shown(QScrollBar& bar, const QSize& size, int value, State state = State::Plain)
{
    // Both bars get the same range, page step and size, so with a shared style their pixels can
    // only differ by how they paint, not by the handle's length or place.
    bar.setRange(0, 1000);
    bar.setPageStep(40);
    bar.setValue(value);
    bar.setFixedSize(size);
    bar.setEnabled(state != State::Disabled);
    bar.show();
    // An unexposed window yields a null image, which every caller checks with isNull before
    // comparing.
    if (!QTest::qWaitForWindowExposed(&bar))
        return {};
    // The option repeats the bar's own state so that subControlRect reports where this bar's
    // handle or arrow really lies.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    if (state == State::HandlePressed || state == State::ArrowPressed) {
        const auto control
            = state == State::HandlePressed ? QStyle::SC_ScrollBarSlider : QStyle::SC_ScrollBarAddLine;
        const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, control, &bar);
        // Pressing the add-line arrow steps the value, so setting it again keeps the handle at the
        // position under test while the pressed look stays on.
        QTest::mousePress(&bar, Qt::LeftButton, {}, rect.center());
        bar.setValue(value);
    }
    // The grab happens while the button is still held, so the picture shows the pressed look; the
    // release afterwards lets the next call start unpressed.
    QImage picture = shownOnScreen(bar);
    if (state == State::HandlePressed || state == State::ArrowPressed)
        QTest::mouseRelease(&bar, Qt::LeftButton);
    return picture;
}

} // namespace

void TestBandedScrollBar::paintingStartsNoDrawingThread()
{
    const int before = threadCount();
    BandedScrollBar bar(Qt::Vertical);
    // A 600-row bar with the handle at value 500 is painted; the thread count must be unchanged
    // once painting is done.
    QVERIFY(!shown(bar, QSize(16, 600), 500).isNull());
    QCOMPARE(threadCount(), before);
}

void TestBandedScrollBar::pixelsAreThoseOfAScrollBarPaintedWhole_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<State>("state");
    // The four vertical plain rows vary only the size, from a bar shorter than a band to one of
    // 601 rows, and one 40 pixels wide.
    QTest::newRow("shorter than a band") << Qt::Vertical << QSize(16, 60) << State::Plain;
    QTest::newRow("one row over a band") << Qt::Vertical << QSize(16, 96) << State::Plain;
    QTest::newRow("tall") << Qt::Vertical << QSize(16, 601) << State::Plain;
    QTest::newRow("tall and wide") << Qt::Vertical << QSize(40, 333) << State::Plain;
    QTest::newRow("handle pressed") << Qt::Vertical << QSize(16, 601) << State::HandlePressed;
    QTest::newRow("arrow pressed") << Qt::Vertical << QSize(16, 601) << State::ArrowPressed;
    QTest::newRow("disabled") << Qt::Vertical << QSize(16, 601) << State::Disabled;
    QTest::newRow("horizontal") << Qt::Horizontal << QSize(500, 16) << State::Plain;
}

void TestBandedScrollBar::pixelsAreThoseOfAScrollBarPaintedWhole()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(State, state);
    // The style is declared before both bars, so it is destroyed after them and neither bar
    // outlives the style it paints with.
    QScopedPointer<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    BandedScrollBar banded(orientation);
    QScrollBar whole(orientation);
    banded.setStyle(fusion.data());
    whole.setStyle(fusion.data());
    // The handle in every position, so that its edges fall on every row of a band.
    for (int value = 0; value <= 1000; value += 7) {
        // The plain bar is shown first at each value; values 0, 7, ..., 994 give 143 positions,
        // and a mismatch is reported with its value.
        const QImage expected = shown(whole, size, value, state);
        QVERIFY(!expected.isNull());
        QVERIFY2(shown(banded, size, value, state) == expected, qPrintable(QString::number(value)));
    }
}

// The Windows style is expected to make the banded bar paint whole, so its pixels must equal the
// plain bar's at every tested value.
void TestBandedScrollBar::otherStylesPaintWhole()
{
    // Styles that draw lines which a band's edge would cut differently are left to paint whole.
    QScopedPointer<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    BandedScrollBar banded(Qt::Vertical);
    QScrollBar whole(Qt::Vertical);
    banded.setStyle(windows.data());
    whole.setStyle(windows.data());
    for (int value = 0; value <= 1000; value += 7)
        QVERIFY2(shown(banded, QSize(16, 601), value) == shown(whole, QSize(16, 601), value),
            qPrintable(QString::number(value)));
}

QTEST_MAIN(TestBandedScrollBar)
#include "tst_bandedscrollbar.moc"
