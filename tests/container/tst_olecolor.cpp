/*
 * Checks the conversion between 32-bit colour values, Qt colours and palette entries. A value with
 * a zero top byte is plain RGB with red lowest; one with top byte 0x80 names a system colour by
 * index, looked up in a palette given by the caller or in the application's. Values that name no
 * colour give an empty optional, or an invalid QColor. The tables hold accepted and refused
 * values, and the tests after them cover palette changes and storing a QColor.
 */
#include "platform/color/OleColor.h"
#include "support/TestMain.h"

#include <QGuiApplication>

using platform::OleColor;

class OleColorTest : public QObject {
    Q_OBJECT
private slots:
    void shouldReturnPlainRgbUnchanged_data();
    void shouldReturnPlainRgbUnchanged();
    void shouldTranslateSystemColourFromPalette_data();
    void shouldTranslateSystemColourFromPalette();
    void shouldRefuseWhatNamesNoColour_data();
    void shouldRefuseWhatNamesNoColour();
    void shouldFollowApplicationPalette();
    void shouldGiveInvalidQColorForRefusedValue();
    void shouldStoreQColorAsPlainRgb();
};

void OleColorTest::shouldReturnPlainRgbUnchanged_data()
{
    QTest::addColumn<quint32>("value");
    // Zero is a real colour and must come back as a filled optional, distinct from the empty one
    // for a refused value.
    QTest::newRow("black") << 0u;
    QTest::newRow("red byte low") << 0x0000FFu;
    QTest::newRow("blue byte high") << 0xFF0000u;
    QTest::newRow("theme colour") << 0xF7E0D3u;
    QTest::newRow("white") << 0xFFFFFFu;
}

void OleColorTest::shouldReturnPlainRgbUnchanged()
{
    QFETCH(quint32, value);
    QCOMPARE(OleColor::translate(value), std::optional<quint32>(value));
    const QColor c = OleColor::toQColor(value);
    // For 0xF7E0D3 the three checks expect red 0xD3 = 211, green 0xE0 = 224 and blue 0xF7 = 247.
    QCOMPARE(c.red(), int(value & 0xFF));
    QCOMPARE(c.green(), int(value >> 8 & 0xFF));
    QCOMPARE(c.blue(), int(value >> 16 & 0xFF));
}

void OleColorTest::shouldTranslateSystemColourFromPalette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    using P = QPalette;
    // Several indexes share an entry, such as 4, 10 and 30 with the active Window colour. Others
    // differ only in the group: 11 is the same role from the inactive group, so a lookup that
    // ignored the group would fail.
    const struct {
        int index;
        P::ColorGroup group;
        P::ColorRole role;
    } rows[] = {
        {0, P::Active, P::Button},          {1, P::Active, P::Dark},
        {2, P::Active, P::Highlight},       {3, P::Inactive, P::Mid},
        {4, P::Active, P::Window},          {5, P::Active, P::Base},
        {6, P::Active, P::Shadow},          {7, P::Active, P::WindowText},
        {8, P::Active, P::Text},            {9, P::Active, P::HighlightedText},
        {10, P::Active, P::Window},         {11, P::Inactive, P::Window},
        {12, P::Active, P::Mid},            {13, P::Active, P::Highlight},
        {14, P::Active, P::HighlightedText}, {15, P::Active, P::Button},
        {16, P::Active, P::Dark},           {17, P::Disabled, P::Text},
        {18, P::Active, P::ButtonText},     {19, P::Inactive, P::WindowText},
        {20, P::Active, P::Light},          {21, P::Active, P::Shadow},
        {22, P::Active, P::Midlight},       {23, P::Active, P::ToolTipText},
        {24, P::Active, P::ToolTipBase},    {26, P::Active, P::Link},
        {30, P::Active, P::Window},
    };
    for (const auto &row : rows)
        QTest::addRow("index %d", row.index) << row.index << int(row.group) << int(row.role);
}

void OleColorTest::shouldTranslateSystemColourFromPalette()
{
    QFETCH(int, index);
    QFETCH(int, group);
    QFETCH(int, role);
    // Every entry a colour of its own, so a wrong role shows.
    QPalette palette;
    // n runs on through all three groups, so the same role gets another colour in each group.
    // Entry 40, for example, becomes red 40, green 215 and blue 280 % 256 = 24.
    int n = 0;
    for (int g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int r = 0; r < QPalette::NColorRoles; ++r, ++n)
            palette.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(n, 255 - n, (n * 7) % 256));
    const QColor expected = palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    // Index 15 becomes 0x8000000F. Passing the palette keeps the test independent of the
    // application's own.
    const std::optional<quint32> value = OleColor::translate(0x80000000u | quint32(index), palette);
    // Must come before the dereference below, which is undefined for an empty optional.
    QVERIFY(value);
    QCOMPARE(*value, OleColor::rgb(expected.red(), expected.green(), expected.blue()));
}

void OleColorTest::shouldRefuseWhatNamesNoColour_data()
{
    QTest::addColumn<quint32>("value");
    QTest::newRow("unused index 25") << 0x80000019u;
    // 0x1F is 31, one more than the highest index in the table of accepted ones.
    QTest::newRow("index past the table") << 0x8000001Fu;
    QTest::newRow("index 255") << 0x800000FFu;
    // The low byte alone would be the valid index 15. The extra bit above it must lead to refusal,
    // not be masked away.
    QTest::newRow("bits beside the index") << 0x8000010Fu;
    QTest::newRow("palette index") << 0x01000005u;
    // The lower three bytes are the theme colour accepted earlier as plain RGB; only the top byte
    // makes the difference.
    QTest::newRow("palette-relative rgb") << 0x02F7E0D3u;
    QTest::newRow("top byte 0xFF") << 0xFFFFFFFFu;
    QTest::newRow("top byte 0x81") << 0x8100000Fu;
}

void OleColorTest::shouldRefuseWhatNamesNoColour()
{
    QFETCH(quint32, value);
    QCOMPARE(OleColor::translate(value), std::optional<quint32>());
}

void OleColorTest::shouldFollowApplicationPalette()
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    QGuiApplication::setPalette(palette);
    // Without a palette argument the lookup uses the application's. Asking again after the second
    // change shows that the first answer was not kept.
    const std::optional<quint32> first = OleColor::translate(OleColor::system(OleColor::ButtonFace));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    QGuiApplication::setPalette(palette);
    const std::optional<quint32> second = OleColor::translate(OleColor::system(OleColor::ButtonFace));
    // Restored before the comparisons, because a failing QCOMPARE leaves the function at once and
    // later tests would run with the changed palette.
    QGuiApplication::setPalette(saved);
    QCOMPARE(first, std::optional<quint32>(0x030201u));
    QCOMPARE(second, std::optional<quint32>(0x060504u));
}

void OleColorTest::shouldGiveInvalidQColorForRefusedValue()
{
    QVERIFY(!OleColor::toQColor(0x80000019u).isValid());
    QVERIFY(OleColor::toQColor(OleColor::system(OleColor::Highlight)).isValid());
}

void OleColorTest::shouldStoreQColorAsPlainRgb()
{
    QCOMPARE(OleColor::fromQColor(QColor(0xD3, 0xE0, 0xF7)), 0xF7E0D3u);
    // The alpha of 4 is dropped. Kept in the top byte, it would make the value something other
    // than plain RGB.
    QCOMPARE(OleColor::fromQColor(QColor(1, 2, 3, 4)), 0x030201u);
    // An invalid colour is stored as 0, which reads back as valid black, so invalidity does not
    // survive the round trip.
    QCOMPARE(OleColor::fromQColor(QColor()), 0u);
}

ALARM_TEST_MAIN(OleColorTest)
#include "tst_olecolor.moc"
