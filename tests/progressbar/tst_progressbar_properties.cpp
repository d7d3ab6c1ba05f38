/*
 * Checks the properties of Xp_ProgressBar: their defaults, the limits on setting them, the notices
 * they send, and loading and saving through a PropertyBag. Setters refuse a bad Min, Max or Value
 * with a message box, while ReadProperties takes stored values as they are; load uses this to
 * build states that the setters would refuse. DialogScript records the boxes, QSignalSpy or a
 * connected lambda records PropertyChanged, and drawCallCount shows whether a call painted
 * anything. Recorders are set up after the preparation and before the call under test, so that
 * they hold only what that call caused.
 */
#include "BarShot.h"

#include "support/DialogScript.h"
#include "support/TestMain.h"

#include "platform/hosting/PropertyBag.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Values {
    int min, max, value, style, look;
    // Lets QCOMPARE check all five properties at once.
    friend bool operator==(const Values &, const Values &) = default;
};

Values valuesOf(const Xp_ProgressBar &bar)
{
    return {bar.Min(), bar.Max(), bar.Value(), bar.Style(), bar.ProgressLook()};
}

// Loads a bar without the set operations' checks, the way a stored design does.
void load(Xp_ProgressBar &bar, int min, int max, int value)
{
    // The third argument of write is the property's default. Style and ProgressLook are not
    // written, so they load as 0.
    hosting::PropertyBag bag;
    bag.write(QStringLiteral("Min"), min, 0);
    bag.write(QStringLiteral("Max"), max, 100);
    bag.write(QStringLiteral("Value"), value, 0);
    bar.ReadProperties(bag);
}

} // namespace

class tst_ProgressBarProperties : public QObject {
    Q_OBJECT
private slots:
    void shouldStartWithDefaultsAndMasterLook();
    void shouldRefuseOutOfRangeSetWithStopBox_data();
    void shouldRefuseOutOfRangeSetWithStopBox();
    void shouldAcceptSetAndNotifyAfterStoring_data();
    void shouldAcceptSetAndNotifyAfterStoring();
    void shouldNotifyValueBeforeDrawing();
    void shouldKeepValueWhenMaxIsLoweredUnderIt();
    void shouldDrawNothingOnStyleMinMaxOrLookSets();
    void shouldStoreLookWithoutSkinAndKeepPictures_data();
    void shouldStoreLookWithoutSkinAndKeepPictures();
    void shouldShareLoadedPicturesBetweenBars();
    void shouldLoadLookOnlyStoreWithDefaults();
    void shouldLoadStoredValuesUnchecked();
    void shouldSaveNonDefaultPropertiesInOrder();
};

void tst_ProgressBarProperties::shouldStartWithDefaultsAndMasterLook()
{
    Xp_ProgressBar bar;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(valuesOf(bar), (Values{0, 100, 0, 0, 0}));
    const QImage master[3] = {QImage(QStringLiteral(":/progressbar/master0.gif")),
                              QImage(QStringLiteral(":/progressbar/master1.gif")),
                              QImage(QStringLiteral(":/progressbar/master2.bmp"))};
    // pc holds RGB32 pictures, so the file images are converted before comparing, whatever format
    // their decoder gives.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bar.pc(i), master[i].convertToFormat(QImage::Format_RGB32));
    QCOMPARE(rgbAt(bar.pc(2), 0, 0), rgb(149, 233, 150));
}

void tst_ProgressBarProperties::shouldRefuseOutOfRangeSetWithStopBox_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("newValue");
    QTest::addColumn<QString>("message");

    const QString aboveMax = QStringLiteral("Value can NOT be higher than Maximum !");
    const QString belowMin = QStringLiteral("Value can NOT be smaller than minimum !");
    const QString minAboveMax = QStringLiteral("Minimum can NOT be biger than maximum !");
    const QString minBelowZero = QStringLiteral("Minimum can NOT be smaller then 0 !");
    const QString maxBelowMin = QStringLiteral("Maximum can NOT be smaller than minimum !");

    QTest::newRow("value max + 1") << 0 << 100 << 50 << QByteArray("Value") << 101 << aboveMax;
    QTest::newRow("value min - 1") << 20 << 100 << 50 << QByteArray("Value") << 19 << belowMin;
    // 30 is both above 10 and below 50; the message shows that the maximum is checked first. Such
    // crossed limits can only come from load.
    QTest::newRow("value above max told before below min") << 50 << 10 << 0 << QByteArray("Value") << 30 << aboveMax;
    QTest::newRow("min -1") << 0 << 100 << 0 << QByteArray("Min") << -1 << minBelowZero;
    QTest::newRow("min 101") << 0 << 100 << 0 << QByteArray("Min") << 101 << minAboveMax;
    // -5 is above -10 and also below 0, and the comparison with the maximum wins.
    QTest::newRow("min above max told before below 0") << 0 << -10 << 0 << QByteArray("Min") << -5 << minAboveMax;
    QTest::newRow("max below min") << 20 << 100 << 50 << QByteArray("Max") << 19 << maxBelowMin;
    // A negative maximum has no message of its own: -1 is refused because it is below the minimum
    // of 0.
    QTest::newRow("max negative") << 0 << 100 << 50 << QByteArray("Max") << -1 << maxBelowMin;
}

void tst_ProgressBarProperties::shouldRefuseOutOfRangeSetWithStopBox()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QByteArray, property);
    QFETCH(int, newValue);
    QFETCH(QString, message);

    HostedBar host(100);
    load(host.bar(), min, max, value);
    // Restarts the drawing from the loaded values before the picture and the call count are taken
    // as the reference.
    host->Resize();
    const Values before = valuesOf(host.bar());
    const QImage drawn = host.shot();
    const int copies = host->drawCallCount();
    // Created after load, because ReadProperties can itself send a ProgressLook notice.
    QSignalSpy notices(&host.bar(), &hosting::HostedControl::PropertyChanged);
    DialogScript dialogs;

    // setProperty returns true when the property exists and the value converts, even if the setter
    // then refuses it. This proves only that the name was found; the checks below prove the
    // refusal.
    QVERIFY(host->setProperty(property.constData(), newValue));

    QCOMPARE(dialogs.shown().size(), 1);
    const DialogScript::Shown &box = dialogs.shown().first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(valuesOf(host.bar()), before);
    QCOMPARE(notices.size(), 0);
    QCOMPARE(host->drawCallCount(), copies);
    QCOMPARE(host.shot(), drawn);
}

void tst_ProgressBarProperties::shouldAcceptSetAndNotifyAfterStoring_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("newValue");

    QTest::newRow("value at max") << 0 << 100 << QByteArray("Value") << 100;
    // The test loads the minimum as the value too, so this sets 20 over 20 and still expects one
    // notice.
    QTest::newRow("value at min") << 20 << 100 << QByteArray("Value") << 20;
    QTest::newRow("value at min = max") << 30 << 30 << QByteArray("Value") << 30;
    QTest::newRow("min 0") << 10 << 100 << QByteArray("Min") << 0;
    // The loaded value is 0, so the new minimum ends up above it; Min is checked against Max and
    // 0, not against Value.
    QTest::newRow("min equal to max") << 0 << 100 << QByteArray("Min") << 100;
    QTest::newRow("max equal to min") << 20 << 100 << QByteArray("Max") << 20;
    QTest::newRow("max far above") << 0 << 100 << QByteArray("Max") << 2147483647;
    QTest::newRow("style 1") << 0 << 100 << QByteArray("Style") << 1;
    // Style and ProgressLook have no limits: unknown numbers are stored and announced like the
    // others.
    QTest::newRow("style -7") << 0 << 100 << QByteArray("Style") << -7;
    QTest::newRow("look 7") << 0 << 100 << QByteArray("ProgressLook") << 7;
    QTest::newRow("look 8") << 0 << 100 << QByteArray("ProgressLook") << 8;
}

void tst_ProgressBarProperties::shouldAcceptSetAndNotifyAfterStoring()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QByteArray, property);
    QFETCH(int, newValue);

    HostedBar host(100);
    load(host.bar(), min, max, min);
    DialogScript dialogs;
    QStringList names;
    QList<int> seen;
    // Reads the property back inside the notice. A setter that notified before storing would put
    // the old value in seen.
    connect(&host.bar(), &hosting::HostedControl::PropertyChanged, this, [&](const QString &name) {
        names.append(name);
        seen.append(host->property(name.toLatin1().constData()).toInt());
    });

    QVERIFY(host->setProperty(property.constData(), newValue));

    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(host->property(property.constData()).toInt(), newValue);
    QCOMPARE(names, QStringList{QString::fromLatin1(property)});
    QCOMPARE(seen, QList<int>{newValue});
}

void tst_ProgressBarProperties::shouldNotifyValueBeforeDrawing()
{
    HostedBar host(100);
    const int copies = host->drawCallCount();
    // -1 cannot be a call count, so a missing notice fails the comparison instead of passing by
    // chance.
    int copiesAtNotice = -1;
    connect(&host.bar(), &hosting::HostedControl::PropertyChanged, this,
            [&] { copiesAtNotice = host->drawCallCount(); });
    host->setValue(50);
    QCOMPARE(copiesAtNotice, copies);
    // Shows that the set did draw; without this, the equal counts above would prove nothing about
    // the order.
    QVERIFY(host->drawCallCount() > copies);
}

void tst_ProgressBarProperties::shouldKeepValueWhenMaxIsLoweredUnderIt()
{
    HostedBar host(100);
    host->setValue(50);
    DialogScript dialogs;
    // Lowering the maximum neither clamps nor refuses, so the value of 50 stays above the new
    // limit.
    host->setMax(10);
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(host->Max(), 10);
    QCOMPARE(host->Value(), 50);

    // The new limit counts from the next set on: 11 is refused and leaves 50 in place, while 10 is
    // accepted below.
    host->setValue(11);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().first().text, QStringLiteral("Value can NOT be higher than Maximum !"));
    QCOMPARE(host->Value(), 50);
    host->setValue(10);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(host->Value(), 10);
}

void tst_ProgressBarProperties::shouldDrawNothingOnStyleMinMaxOrLookSets()
{
    HostedBar host(100);
    host->setValue(30);
    const QImage drawn = host.shot();
    const int copies = host->drawCallCount();
    // Each of these sets only stores its number. The bar keeps its old look until something else
    // makes it draw.
    host->setStyle(1);
    host->setMin(10);
    host->setMax(60);
    host->setProgressLook(5);
    QCOMPARE(host->drawCallCount(), copies);
    QCOMPARE(host.shot(), drawn);
}

void tst_ProgressBarProperties::shouldStoreLookWithoutSkinAndKeepPictures_data()
{
    QTest::addColumn<int>("look");
    // Looks 0 to 7 have pictures, so 8 and -1 lie just outside on either side.
    QTest::newRow("8") << 8;
    QTest::newRow("-1") << -1;
}

void tst_ProgressBarProperties::shouldStoreLookWithoutSkinAndKeepPictures()
{
    QFETCH(int, look);
    Xp_ProgressBar bar;
    bar.setProgressLook(6);
    // A cacheKey identifies a QImage's contents, so equal keys later mean that the pictures were
    // not replaced, not even by identical ones.
    const qint64 keys[3] = {bar.pc(0).cacheKey(), bar.pc(1).cacheKey(), bar.pc(2).cacheKey()};
    QSignalSpy notices(&bar, &hosting::HostedControl::PropertyChanged);

    bar.setProgressLook(look);

    QCOMPARE(bar.ProgressLook(), look);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), QStringLiteral("ProgressLook"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bar.pc(i).cacheKey(), keys[i]);
    // The top row colour of look 6, the last look that had pictures.
    QCOMPARE(rgbAt(bar.pc(2), 0, 0), rgb(255, 233, 150));
    hosting::PropertyBag saved;
    bar.WriteProperties(saved);
    QCOMPARE(saved.entries().size(), size_t(1));
    QCOMPARE(saved.entries().front().key, QStringLiteral("ProgressLook"));
    // The unknown number is saved as it is, although the bar still shows the pictures of look 6.
    QCOMPARE(saved.entries().front().value.toInt(), look);
}

void tst_ProgressBarProperties::shouldShareLoadedPicturesBetweenBars()
{
    Xp_ProgressBar a;
    Xp_ProgressBar b;
    a.setProgressLook(4);
    // Takes b through another look first, so that it reaches 4 by a different path than a.
    b.setProgressLook(0);
    b.setProgressLook(4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(a.pc(i).cacheKey(), b.pc(i).cacheKey());
        // Equal addresses mean that both bars use one block of pixels; constBits reads it without
        // making a private copy.
        QCOMPARE(a.pc(i).constBits(), b.pc(i).constBits());
    }
    QCOMPARE(rgbAt(a.pc(2), 0, 6), rgb(118, 166, 106));
}

void tst_ProgressBarProperties::shouldLoadLookOnlyStoreWithDefaults()
{
    hosting::PropertyBag stored;
    // Written in lower case on purpose: keys are found whatever their case.
    stored.write(QStringLiteral("progresslook"), 3, 0);
    Xp_ProgressBar bar;
    // These differ from the defaults, so the check below shows that keys absent from the store
    // reset their properties.
    bar.setMax(70);
    bar.setValue(20);
    bar.setStyle(1);
    QSignalSpy notices(&bar, &hosting::HostedControl::PropertyChanged);

    bar.ReadProperties(stored);

    QCOMPARE(valuesOf(bar), (Values{0, 100, 0, 0, 3}));
    // Loading announces the look alone, although Max, Value and Style change too.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), QStringLiteral("ProgressLook"));
    QCOMPARE(rgbAt(bar.pc(2), 0, 0), rgb(236, 211, 159));
    QCOMPARE(rgbAt(bar.pc(2), 0, 9), rgb(226, 195, 102));
    QCOMPARE(bar.pc(0), QImage(QStringLiteral(":/progressbar/goldmet0.bmp")).convertToFormat(QImage::Format_RGB32));

    hosting::PropertyBag saved;
    bar.WriteProperties(saved);
    QCOMPARE(saved.entries().size(), size_t(1));
    QCOMPARE(saved.entries().front().key, QStringLiteral("ProgressLook"));
    QCOMPARE(saved.entries().front().value.toInt(), 3);
}

void tst_ProgressBarProperties::shouldLoadStoredValuesUnchecked()
{
    HostedBar host(100);
    const int copies = host->drawCallCount();
    DialogScript dialogs;
    hosting::PropertyBag stored;
    stored.write(QStringLiteral("MIN"), 50, 0);
    stored.write(QStringLiteral("max"), 10, 100);
    stored.write(QStringLiteral("Value"), 500, 0);
    stored.write(QStringLiteral("style"), 2, 0);
    host->ReadProperties(stored);
    // The minimum is above the maximum and the value above both, yet all load without a box.
    // Loading draws nothing either, so the frame stays empty.
    QCOMPARE(valuesOf(host.bar()), (Values{50, 10, 500, 2, 0}));
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(host->drawCallCount(), copies);
    QCOMPARE(host.shot(), host.empty());
}

void tst_ProgressBarProperties::shouldSaveNonDefaultPropertiesInOrder()
{
    Xp_ProgressBar bar;
    hosting::PropertyBag fresh;
    bar.WriteProperties(fresh);
    // Values equal to their defaults are not saved, so an untouched bar leaves the bag empty.
    QVERIFY(fresh.isEmpty());

    // Set in a different order from the one expected in the bag, which shows that the saving order
    // is fixed.
    bar.setProgressLook(2);
    bar.setStyle(1);
    bar.setMax(50);
    bar.setMin(5);
    bar.setValue(10);
    hosting::PropertyBag saved;
    bar.WriteProperties(saved);
    QStringList keys;
    QList<int> values;
    for (const auto &entry : saved.entries()) {
        keys.append(entry.key);
        values.append(entry.value.toInt());
    }
    QCOMPARE(keys, (QStringList{"Min", "Max", "Value", "Style", "ProgressLook"}));
    QCOMPARE(values, (QList<int>{5, 50, 10, 1, 2}));

    Xp_ProgressBar copy;
    // Loading the saved bag into a new bar must give the same five values.
    copy.ReadProperties(saved);
    QCOMPARE(valuesOf(copy), valuesOf(bar));
}

ALARM_TEST_MAIN(tst_ProgressBarProperties)
#include "tst_progressbar_properties.moc"
