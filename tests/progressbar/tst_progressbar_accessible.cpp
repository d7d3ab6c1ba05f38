/*
 * Checks what a screen reader gets from an Xp_ProgressBar: role, read-only state, value, range and
 * step, and when a value change is announced. Values are read through the bar's QAccessible
 * interface, while announcements are collected by a ScreenReader. The last test works without a
 * reader and counts interface look-ups with a factory of its own, so it needs accessibility
 * switched off, which ScreenReader's destructor does after each earlier row.
 */
#include "support/ScreenReader.h"
#include "controls/progressbar/Xp_ProgressBar.h"
#include "support/TestMain.h"

#include "platform/hosting/PropertyBag.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

#include <limits>

namespace {

// Loads a bar without the set operations' checks, the way a stored design does.
void load(Xp_ProgressBar &bar, int min, int max, int value)
{
    hosting::PropertyBag bag;
    bag.write(QStringLiteral("Min"), min, 0);
    bag.write(QStringLiteral("Max"), max, 100);
    bag.write(QStringLiteral("Value"), value, 0);
    bar.ReadProperties(bag);
}

// Counts Qt's look-ups of a bar's interface: building an accessibility event
// for an object makes Qt look its interface up, so none means no event.
int barLookups = 0;
// Qt calls a factory with the class name of the object and then of its base classes, so matching
// one name counts each look-up once. Returning null leaves the real interface to the other
// factories.
QAccessibleInterface *countBarLookups(const QString &className, QObject *)
{
    if (className == QLatin1String("Xp_ProgressBar"))
        ++barLookups;
    return nullptr;
}

} // namespace

class tst_ProgressBarAccessible : public QObject {
    Q_OBJECT
private slots:
    void shouldReadValueMinMaxAsProgressBar_data();
    void shouldReadValueMinMaxAsProgressBar();
    void shouldAnnounceValueOnlyWhenItChanges_data();
    void shouldAnnounceValueOnlyWhenItChanges();
    void shouldBuildNoEventWithoutReader();
};

void tst_ProgressBarAccessible::shouldReadValueMinMaxAsProgressBar_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("step");
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    QTest::newRow("defaults") << 0 << 100 << 0 << 1.0;
    QTest::newRow("part way") << 0 << 100 << 42 << 1.0;
    QTest::newRow("offset range") << 10 << 60 << 35 << 0.5;
    QTest::newRow("one-point range") << 5 << 5 << 5 << 0.0;
    // The step is a hundredth of the range: 50 / 100 = 0.5 for 10 to 60. Here max - min is
    // 4294967295, too large for int, so the subtraction has to be done in a wider type to give
    // 42949672.95.
    QTest::newRow("loaded full int span") << lowest << highest << -7 << 42949672.95;
}

void tst_ProgressBarAccessible::shouldReadValueMinMaxAsProgressBar()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(double, step);
    Xp_ProgressBar bar;
    load(bar, min, max, value);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&bar);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QVERIFY(iface->state().readOnly);
    QAccessibleValueInterface *values = iface->valueInterface();
    QVERIFY(values);
    QCOMPARE(values->currentValue(), QVariant(value));
    QCOMPARE(values->minimumValue(), QVariant(min));
    QCOMPARE(values->maximumValue(), QVariant(max));
    QCOMPARE(values->minimumStepSize().toDouble(), step);
    QCOMPARE(iface->text(QAccessible::Value), QString::number(value));

    // As for QProgressBar, a reader cannot set the progress.
    values->setCurrentValue(min == value ? max : min);
    // The attempted value differs from the current one where the range allows it: a bar at 42 is
    // offered 0, a bar at 0 is offered 100. In the range 5 to 5 only 5 is left to try.
    QCOMPARE(bar.Value(), value);
}

void tst_ProgressBarAccessible::shouldAnnounceValueOnlyWhenItChanges_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("announced");
    QTest::newRow("blocks, new value") << 0 << 30 << 1;
    QTest::newRow("marquee, new value") << 1 << 30 << 1;
    QTest::newRow("same value") << 0 << 0 << 0;
}

void tst_ProgressBarAccessible::shouldAnnounceValueOnlyWhenItChanges()
{
    QFETCH(int, style);
    QFETCH(int, value);
    QFETCH(int, announced);
    if (!ScreenReader::available())
        QSKIP("the reader switch is that of the offscreen and minimal platforms");
    QWidget window;
    auto *bar = new Xp_ProgressBar(&window);
    bar->setGeometry(10, 10, 150, 20);
    bar->setStyle(style);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Created after the window is up, so what showing it announces is not recorded.
    ScreenReader reader;
    // Without this check the silent row would pass even if nothing were listening.
    QVERIFY(QAccessible::isActive());

    bar->setValue(value);
    const QList<ScreenReader::Heard> heard = reader.heard(bar, QAccessible::ValueChanged);
    QCOMPARE(heard.size(), announced);
    // In a silent row the list is empty and first() must not be called.
    if (announced)
        QCOMPARE(heard.first().value, QVariant(value));
}

void tst_ProgressBarAccessible::shouldBuildNoEventWithoutReader()
{
    QVERIFY(!QAccessible::isActive());
    // Never shown: showing a widget looks its interface up, and from then on
    // Qt answers from its cache.
    Xp_ProgressBar bar;
    bar.resize(150, 20);
    barLookups = 0;
    QAccessible::installFactory(countBarLookups);

    bar.setValue(30);
    bar.setValue(60);
    const int lookupsBySets = barLookups;

    // The counter does see a look-up when there is one.
    QAccessible::queryAccessibleInterface(&bar);
    const int lookupsByQuery = barLookups;
    // Removed ahead of the comparisons, because a failing QCOMPARE returns at once and would leave
    // the factory installed.
    QAccessible::removeFactory(countBarLookups);
    QCOMPARE(lookupsBySets, 0);
    QCOMPARE(lookupsByQuery, 1);
}

ALARM_TEST_MAIN(tst_ProgressBarAccessible)
#include "tst_progressbar_accessible.moc"
