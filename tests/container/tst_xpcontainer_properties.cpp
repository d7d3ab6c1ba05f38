/*
 * Checks the stored side of XPContainer: defaults, setters, the theme table, loading and saving,
 * and the colours as Qt properties. Tests act on a container that is not shown, and watch three
 * things: the getters, the names sent with PropertyChanged and redrawCount(). A setter must store,
 * then notify, then repaint, whereas InitProperties and ReadProperties must change values without
 * notice or repaint. Saving goes through a PropertyBag and, for the round trip, through
 * stored-form text. Spies and redraw counts are taken after the preparation, so that they record
 * just the step under test.
 */
#include "controls/container/XPContainer.h"
#include "platform/color/OleColor.h"
#include "platform/hosting/PropertyBag.h"
#include "platform/hosting/StoredForm.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <functional>

using platform::OleColor;

namespace {

// The members follow the order of the theme table and of the stored keys. The defaulted comparison
// lets QCOMPARE check all six values at once.
struct Colours {
    quint32 headerLight, headerDark, backLight, backDark, border, text;
    friend bool operator==(const Colours &, const Colours &) = default;
};

Colours coloursOf(const XPContainer &xp)
{
    // Filled by position. The members share one type, so two swapped getters would still compile
    // and this order must match the struct.
    return {xp.HeaderLightColor(), xp.HeaderDarkColor(), xp.BackLightColor(),
            xp.BackDarkColor(),    xp.BorderColor(),     xp.TextColor()};
}

// Written out as literals in BBGGRR form, so the defaults are checked against fixed values and not
// against the control's own constants.
const Colours theme0{0xF7E0D3, 0xEDC5A7, 0xFCF4EF, 0xFAE8DC, 0xDCC1AD, 0x7B2D02};

// The first argument of PropertyChanged is the property's name. Order and repeats are kept, which
// lets tests check the sequence of notices.
QStringList namesOf(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &args : spy)
        names << args.at(0).toString();
    return names;
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print both sets of colours. It must be declared before the first
// comparison of Colours. QTest frees the result with delete[], so it has to come from qstrdup.
template <> char *toString(const Colours &c)
{
    return qstrdup(QStringLiteral("{%1 %2 %3 %4 %5 %6}")
                       .arg(c.headerLight, 6, 16, QChar(u'0'))
                       .arg(c.headerDark, 6, 16, QChar(u'0'))
                       .arg(c.backLight, 6, 16, QChar(u'0'))
                       .arg(c.backDark, 6, 16, QChar(u'0'))
                       .arg(c.border, 6, 16, QChar(u'0'))
                       .arg(c.text, 6, 16, QChar(u'0'))
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class XPContainerPropertiesTest : public QObject {
    Q_OBJECT
private slots:
    void shouldStartWithThemeZeroAndDesignSize();
    void shouldRestoreDefaultsQuietlyOnInitProperties();
    void shouldStoreEverySetUncheckedThenNotifyThenRepaint_data();
    void shouldStoreEverySetUncheckedThenNotifyThenRepaint();
    void shouldApplyThemeColours_data();
    void shouldApplyThemeColours();
    void shouldNotifySevenTimesAndRepaintSixTimesForTheme();
    void shouldChangeOnlyThemeNumberOutsideTable_data();
    void shouldChangeOnlyThemeNumberOutsideTable();
    void shouldReapplyThemeAfterColourChangedOnItsOwn();
    void shouldNotifyTwiceWhenStyleSetAndReset();
    void shouldLoadWithoutApplyingTheme();
    void shouldLoadStoredDesignWithLowerCaseKeys();
    void shouldLoadQuietly();
    void shouldWriteNothingWhenAllValuesAreDefaults();
    void shouldWriteKeysInStoredOrder();
    void shouldRoundTripThroughStoredForm();
    void shouldOfferColoursAsQColorProperties();
};

void XPContainerPropertiesTest::shouldStartWithThemeZeroAndDesignSize()
{
    // Built without InitProperties or ReadProperties, so these values are the constructor's own.
    XPContainer xp;
    QCOMPARE(xp.Caption(), QStringLiteral("XPContainer"));
    QCOMPARE(xp.Style(), 0);
    QCOMPARE(xp.Theme(), 0);
    QCOMPARE(coloursOf(xp), theme0);
    QCOMPARE(xp.size(), QSize(165, 128));
    QCOMPARE(QString::fromLatin1(XPContainer::ClassName), QStringLiteral("Tessaly.XPContainer"));
}

void XPContainerPropertiesTest::shouldRestoreDefaultsQuietlyOnInitProperties()
{
    XPContainer xp;
    // Theme, style and caption are moved off their defaults first; otherwise the comparisons would
    // hold even if nothing were reset.
    xp.setTheme(9);
    xp.setStyle(3);
    xp.setCaption(QStringLiteral("x"));
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);
    const int redraws = xp.redrawCount();

    xp.InitProperties();

    QCOMPARE(coloursOf(xp), theme0);
    QCOMPARE(xp.Caption(), QStringLiteral("XPContainer"));
    QCOMPARE(xp.Style(), 0);
    QCOMPARE(xp.Theme(), 0);
    QCOMPARE(notices.count(), 0);
    // The count must not move at all: restoring the defaults does not repaint.
    QCOMPARE(xp.redrawCount(), redraws);
}

using Setter = std::function<void(XPContainer &)>;
using Getter = std::function<QVariant(const XPContainer &)>;

// Each row pairs a setter with its getter and the value expected back. Several values are odd on
// purpose, such as colours that do not translate, an empty caption and style -7, because a setter
// must store what it is given without checking it.
void XPContainerPropertiesTest::shouldStoreEverySetUncheckedThenNotifyThenRepaint_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("BackDarkColor") << QStringLiteral("BackDarkColor")
                                   << Setter([](XPContainer &x) { x.setBackDarkColor(0xFFFFFFFF); })
                                   << Getter([](const XPContainer &x) { return QVariant(x.BackDarkColor()); })
                                   << QVariant(0xFFFFFFFFu);
    QTest::newRow("BackLightColor") << QStringLiteral("BackLightColor")
                                    << Setter([](XPContainer &x) { x.setBackLightColor(0x8000000F); })
                                    << Getter([](const XPContainer &x) { return QVariant(x.BackLightColor()); })
                                    << QVariant(0x8000000Fu);
    QTest::newRow("BorderColor") << QStringLiteral("BorderColor")
                                 << Setter([](XPContainer &x) { x.setBorderColor(0x01000003); })
                                 << Getter([](const XPContainer &x) { return QVariant(x.BorderColor()); })
                                 << QVariant(0x01000003u);
    QTest::newRow("Caption") << QStringLiteral("Caption")
                             << Setter([](XPContainer &x) { x.setCaption(QString()); })
                             << Getter([](const XPContainer &x) { return QVariant(x.Caption()); })
                             << QVariant(QString());
    QTest::newRow("HeaderDarkColor") << QStringLiteral("HeaderDarkColor")
                                     << Setter([](XPContainer &x) { x.setHeaderDarkColor(0x800000FF); })
                                     << Getter([](const XPContainer &x) { return QVariant(x.HeaderDarkColor()); })
                                     << QVariant(0x800000FFu);
    QTest::newRow("HeaderLightColor") << QStringLiteral("HeaderLightColor")
                                      << Setter([](XPContainer &x) { x.setHeaderLightColor(0); })
                                      << Getter([](const XPContainer &x) { return QVariant(x.HeaderLightColor()); })
                                      << QVariant(0u);
    QTest::newRow("Style") << QStringLiteral("Style") << Setter([](XPContainer &x) { x.setStyle(-7); })
                           << Getter([](const XPContainer &x) { return QVariant(x.Style()); }) << QVariant(-7);
    QTest::newRow("TextColor") << QStringLiteral("TextColor")
                               << Setter([](XPContainer &x) { x.setTextColor(0x00123456); })
                               << Getter([](const XPContainer &x) { return QVariant(x.TextColor()); })
                               << QVariant(0x00123456u);
}

void XPContainerPropertiesTest::shouldStoreEverySetUncheckedThenNotifyThenRepaint()
{
    QFETCH(QString, name);
    QFETCH(Setter, set);
    QFETCH(Getter, get);
    QFETCH(QVariant, expected);

    XPContainer xp;
    // The notice goes out after the value is stored and before the repaint.
    QVariant seenValue;
    // Starts at -1, which redrawCount() does not return before a notice, so a notice that failed
    // to come cannot pass for one sent at count 0.
    int redrawsAtNotice = -1;
    // The connection is direct, so the lambda runs inside the setter and sees the control exactly
    // at the moment of the notice.
    connect(&xp, &hosting::HostedControl::PropertyChanged, &xp, [&] {
        seenValue = get(xp);
        redrawsAtNotice = xp.redrawCount();
    });
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);
    const int redraws = xp.redrawCount();

    set(xp);

    QCOMPARE(get(xp), expected);
    QCOMPARE(namesOf(notices), QStringList{name});
    QCOMPARE(seenValue, expected);
    // Still the old count during the notice, while the next check finds one more: the repaint
    // comes after it.
    QCOMPARE(redrawsAtNotice, redraws);
    QCOMPARE(xp.redrawCount(), redraws + 1);
    // Setting a single colour leaves the theme number alone, even though the colours no longer
    // match that theme.
    QCOMPARE(xp.Theme(), 0);
}

void XPContainerPropertiesTest::shouldApplyThemeColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<Colours>("colours");
    // One row per theme number, with columns in the member order of Colours. Row 0 equals theme0.
    const Colours table[12] = {
        {0xF7E0D3, 0xEDC5A7, 0xFCF4EF, 0xFAE8DC, 0xDCC1AD, 0x7B2D02},
        {0xECDCD3, 0xDABAA8, 0xF8F2EF, 0xF1E5DD, 0xD6B4A0, 0x4B2A17},
        {0xD8E5C8, 0xB1CB92, 0xF1F5EB, 0xE1EBD5, 0xAAC688, 0x213B00},
        {0xE0EAE8, 0xC2D6D1, 0xF4F8F7, 0xE7EFED, 0xBCD3CD, 0x324741},
        {0xF1E3C8, 0xE4C992, 0xFAF5EB, 0xF5EAD5, 0xE2C488, 0x553900},
        {0xDAF2E3, 0xB5E5C8, 0xF1FAF5, 0xE3F5EA, 0xAEE3C3, 0x245738},
        {0xD2E2FD, 0xA7C6FA, 0xEFF5FE, 0xDDE9FD, 0x9FC0FA, 0x16366D},
        {0xE3E3D6, 0xC9C9AE, 0xF5F5F0, 0xEAEAE0, 0xC4C4A6, 0x39391D},
        {0xEAD7DF, 0xD5B0BF, 0xF7F1F3, 0xEFE1E6, 0xD1A9B9, 0x46202F},
        {0xD6D2FB, 0xAEA6F8, 0xF0EFFE, 0xE0DDFC, 0xA79EF7, 0x1D156A},
        {0xECEAE9, 0xD9D6D3, 0xF8F7F7, 0xF1EFEE, 0xD6D2CF, 0x4A4744},
        {0xE4FAFC, 0xB9EEF4, 0xEEFCFD, 0xDCF7FA, 0x95E1EA, 0x66D5E1},
    };
    // Makes a separate data row per theme, so a failure names the theme and the others still run.
    for (int theme = 0; theme < 12; ++theme)
        QTest::addRow("theme %d", theme) << theme << table[theme];
}

void XPContainerPropertiesTest::shouldApplyThemeColours()
{
    QFETCH(int, theme);
    QFETCH(Colours, colours);
    XPContainer xp;
    // Start away from every table row, so each colour must be set.
    xp.setHeaderLightColor(1);
    // The values 1 to 6 differ from each other as well, so a colour left unset shows which one it
    // was.
    xp.setHeaderDarkColor(2);
    xp.setBackLightColor(3);
    xp.setBackDarkColor(4);
    xp.setBorderColor(5);
    xp.setTextColor(6);

    xp.setTheme(theme);

    QCOMPARE(xp.Theme(), theme);
    QCOMPARE(coloursOf(xp), colours);
}

void XPContainerPropertiesTest::shouldNotifySevenTimesAndRepaintSixTimesForTheme()
{
    XPContainer xp;
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);
    const int redraws = xp.redrawCount();

    xp.setTheme(3);

    // The theme number is announced first, then the colours in stored order. The notice for Theme
    // brings no repaint, hence seven notices but six repaints.
    QCOMPARE(namesOf(notices), (QStringList{"Theme", "HeaderLightColor", "HeaderDarkColor", "BackLightColor",
                                            "BackDarkColor", "BorderColor", "TextColor"}));
    QCOMPARE(xp.redrawCount(), redraws + 6);
}

void XPContainerPropertiesTest::shouldChangeOnlyThemeNumberOutsideTable_data()
{
    QTest::addColumn<int>("theme");
    // The table has rows 0 to 11, so 12 and -1 are the nearest numbers outside it; the other two
    // rows are the limits of the type.
    QTest::newRow("12") << 12;
    QTest::newRow("-1") << -1;
    QTest::newRow("largest") << std::numeric_limits<qint32>::max();
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min();
}

void XPContainerPropertiesTest::shouldChangeOnlyThemeNumberOutsideTable()
{
    QFETCH(int, theme);
    XPContainer xp;
    // Begins with a theme other than 0, so falling back to the defaults would be noticed.
    xp.setTheme(4);
    const Colours before = coloursOf(xp);
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);
    const int redraws = xp.redrawCount();

    xp.setTheme(theme);

    QCOMPARE(xp.Theme(), theme);
    QCOMPARE(coloursOf(xp), before);
    // The number is stored and announced although no colours belong to it, and with no colour set
    // there is no repaint.
    QCOMPARE(namesOf(notices), QStringList{"Theme"});
    QCOMPARE(xp.redrawCount(), redraws);
}

void XPContainerPropertiesTest::shouldReapplyThemeAfterColourChangedOnItsOwn()
{
    XPContainer xp;
    xp.setTheme(8);
    // A colour set by hand, while the theme number stays at 8.
    xp.setBorderColor(255);
    QCOMPARE(xp.Theme(), 8);
    QCOMPARE(xp.BorderColor(), 255u);

    // Setting the number it already has must do the full work again; a shortcut for equal values
    // would leave the border at 255.
    xp.setTheme(8);

    // The decimal form of 0xD1A9B9, the border colour in row 8 of the theme table.
    QCOMPARE(xp.BorderColor(), 13740473u);
}

void XPContainerPropertiesTest::shouldNotifyTwiceWhenStyleSetAndReset()
{
    XPContainer xp;
    const Colours before = coloursOf(xp);
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);
    const int redraws = xp.redrawCount();

    xp.setStyle(1);
    xp.setStyle(0);

    // Both calls count, although the second restores the starting value: changes are neither
    // merged nor dropped.
    QCOMPARE(namesOf(notices), (QStringList{"Style", "Style"}));
    QCOMPARE(xp.redrawCount(), redraws + 2);
    QCOMPARE(coloursOf(xp), before);
    QCOMPARE(xp.Caption(), QStringLiteral("XPContainer"));
    QCOMPARE(xp.Theme(), 0);
    QCOMPARE(xp.Style(), 0);
}

void XPContainerPropertiesTest::shouldLoadWithoutApplyingTheme()
{
    XPContainer xp;
    // Gives the control colours that differ from the defaults, so the load has something to
    // replace.
    xp.setTheme(2);
    hosting::PropertyBag bag;
    bag.write(QStringLiteral("theme"), 5, 0);

    xp.ReadProperties(bag);

    QCOMPARE(xp.Theme(), 5);
    // Keys absent from the bag take their defaults, not the values held before. The colours are
    // therefore those of theme 0, neither theme 2's nor those of the theme 5 just loaded.
    QCOMPARE(coloursOf(xp), theme0);
    QCOMPARE(xp.Caption(), QStringLiteral("XPContainer"));
    QCOMPARE(xp.Style(), 0);
}

void XPContainerPropertiesTest::shouldLoadStoredDesignWithLowerCaseKeys()
{
    // Frm_ComSet of the window's design: theme 8 with its colours, plus a
    // system colour reference as the border.
    const auto result = hosting::readStoredForm(QStringLiteral(
        "Begin Tessaly.XPContainer Frm_ComSet\n"
        "    headerlightcolor = 15390687\n"
        "    headerdarkcolor = 14004415\n"
        "    backlightcolor = 16249331\n"
        "    backdarkcolor = 15720934\n"
        "    bordercolor = -2147483632\n"
        "    textcolor = 4595759\n"
        "    caption = \"串口参数通信设置\"\n"
        "    style = 2\n"
        "    theme = 8\n"
        "End\n"));
    // Stops here with the parser's message if the text is rejected, since the form is dereferenced
    // next.
    QVERIFY2(result.form, qPrintable(result.error.toString()));
    XPContainer xp;

    xp.ReadProperties(result.form->find(QStringLiteral("Frm_ComSet"))->properties);

    // The text holds signed decimal numbers: 15390687 is 0xEAD7DF, and -2147483632 has the bit
    // pattern 0x80000010, a system colour reference with the high bit set. The lower-case keys
    // must still find their properties.
    QCOMPARE(coloursOf(xp), (Colours{0xEAD7DF, 0xD5B0BF, 0xF7F1F3, 0xEFE1E6, 0x80000010, 0x46202F}));
    QCOMPARE(xp.Caption(), QStringLiteral("串口参数通信设置"));
    QCOMPARE(xp.Style(), 2);
    QCOMPARE(xp.Theme(), 8);
}

void XPContainerPropertiesTest::shouldLoadQuietly()
{
    XPContainer xp;
    hosting::PropertyBag bag;
    // The third argument is the default; the value differs from it, so the key is stored in the
    // bag.
    bag.write(QStringLiteral("HeaderLightColor"), 1, 0);
    bag.write(QStringLiteral("Caption"), QStringLiteral("数据通信"), QString());
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);
    const int redraws = xp.redrawCount();

    xp.ReadProperties(bag);

    QCOMPARE(xp.HeaderLightColor(), 1u);
    QCOMPARE(xp.Caption(), QStringLiteral("数据通信"));
    QCOMPARE(notices.count(), 0);
    // Loading does not repaint by itself, so redrawCount() stays where it was.
    QCOMPARE(xp.redrawCount(), redraws);
}

void XPContainerPropertiesTest::shouldWriteNothingWhenAllValuesAreDefaults()
{
    XPContainer xp;
    xp.setTheme(6);
    xp.setTheme(0); // theme 0 is the defaults again
    hosting::PropertyBag bag;

    xp.WriteProperties(bag);

    // A value equal to its default is left out, so a container in its starting state writes no
    // keys, whatever it was set to in between.
    QVERIFY(bag.isEmpty());
}

void XPContainerPropertiesTest::shouldWriteKeysInStoredOrder()
{
    XPContainer xp;
    // Set in slot order; written in the stored order.
    xp.setBackDarkColor(4);
    // Each of the nine properties gets a value other than its default; one left at its default
    // would be missing from the list of keys.
    xp.setBackLightColor(3);
    xp.setBorderColor(0x80000012);
    xp.setCaption(QStringLiteral("操作提示"));
    xp.setHeaderDarkColor(2);
    xp.setHeaderLightColor(1);
    xp.setStyle(1);
    xp.setTextColor(6);
    // Outside the theme table, so it stores the number without overwriting the colours just set. A
    // number from 0 to 11 would replace all six.
    xp.setTheme(99);
    hosting::PropertyBag bag;

    xp.WriteProperties(bag);

    QStringList keys;
    QVariantList values;
    for (const auto &entry : bag.entries()) {
        keys << entry.key;
        values << entry.value;
    }
    QCOMPARE(keys, (QStringList{"HeaderLightColor", "HeaderDarkColor", "BackLightColor", "BackDarkColor",
                                "BorderColor", "TextColor", "Caption", "Style", "Theme"}));
    // Colours are written as signed 32-bit integers, so the reference 0x80000012 appears here as a
    // negative number.
    QCOMPARE(values, (QVariantList{1, 2, 3, 4, qint32(0x80000012), 6, QStringLiteral("操作提示"), 1, 99}));
}

void XPContainerPropertiesTest::shouldRoundTripThroughStoredForm()
{
    XPContainer original;
    original.setTheme(11);
    // Must follow setTheme, which would overwrite it. It puts a system reference among plain
    // colours, to be kept as a reference.
    original.setTextColor(OleColor::system(OleColor::InfoText));
    original.setCaption(QStringLiteral("指令测试发送(通讯协议2.0)"));
    hosting::StoredForm form;
    form.controls.push_back({QString::fromLatin1(XPContainer::ClassName), QStringLiteral("Frm_Test"), {}});
    // Writes straight into the properties of the control entry just added to the form, which then
    // becomes text and is read back.
    original.WriteProperties(form.controls.back().properties);

    const auto reread = hosting::readStoredForm(hosting::writeStoredForm(form));
    QVERIFY(reread.form);
    XPContainer loaded;
    loaded.ReadProperties(reread.form->find(QStringLiteral("Frm_Test"))->properties);

    QCOMPARE(coloursOf(loaded), coloursOf(original));
    // The literal shows that the reference itself came through, not the palette colour it resolves
    // to.
    QCOMPARE(loaded.TextColor(), 0x80000017u);
    QCOMPARE(loaded.Caption(), original.Caption());
    QCOMPARE(loaded.Theme(), 11);
}

void XPContainerPropertiesTest::shouldOfferColoursAsQColorProperties()
{
    XPContainer xp;
    QSignalSpy notices(&xp, &hosting::HostedControl::PropertyChanged);

    // False would mean that the property does not exist or does not accept a QColor.
    QVERIFY(xp.setProperty("BorderColor", QColor(1, 2, 3)));

    // Red goes into the lowest byte: (1, 2, 3) becomes 0x030201. The notice checked next shows
    // that a Qt property write announces the change as well.
    QCOMPARE(xp.BorderColor(), 0x030201u);
    QCOMPARE(namesOf(notices), QStringList{"BorderColor"});
    QCOMPARE(xp.property("HeaderLightColor").value<QColor>(), QColor(0xD3, 0xE0, 0xF7));

    // A system colour reads as the palette's colour; one that names nothing as invalid.
    xp.setTextColor(OleColor::system(OleColor::Highlight));
    // Reading through the Qt property translates the reference with the current palette, unlike
    // the plain getter, which returns the stored number.
    QCOMPARE(xp.property("TextColor").value<QColor>(), QGuiApplication::palette().color(QPalette::Highlight));
    xp.setBackLightColor(0x800000FF);
    QVERIFY(!xp.property("BackLightColor").value<QColor>().isValid());
    // The invalid colour exists only on reading; the stored value is kept as it was set.
    QCOMPARE(xp.BackLightColor(), 0x800000FFu);

    for (const char *name : {"BackDarkColor", "BackLightColor", "BorderColor", "HeaderDarkColor", "HeaderLightColor",
                             "TextColor"}) {
        // An unknown name gives index -1 and an invalid property, whose type then fails the
        // comparison below.
        const QMetaProperty property = xp.metaObject()->property(xp.metaObject()->indexOfProperty(name));
        QCOMPARE(property.metaType(), QMetaType::fromType<QColor>());
        QVERIFY(property.isWritable());
    }
}

ALARM_TEST_MAIN(XPContainerPropertiesTest)
#include "tst_xpcontainer_properties.moc"
