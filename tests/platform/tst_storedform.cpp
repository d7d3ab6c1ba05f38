/*
 * Tests the property bag and the text format that stores a form's controls. The bag tests work on
 * write(key, value, default) and on reads that give back the caller's default for a missing key.
 * The form tests go through readStoredForm, which yields either a form or an error with line and
 * message, so form is checked before it is used. The round trip joins both halves: a bag goes into
 * a form, out as text and back.
 */
#include "platform/hosting/PropertyBag.h"
#include "platform/hosting/StoredForm.h"
#include "support/TestMain.h"

#include <QFile>

using hosting::PropertyBag;

class StoredFormTest : public QObject {
    Q_OBJECT
private slots:
    void bagShouldMatchKeysWithoutRegardToCase();
    void bagShouldNotWriteAValueEqualToItsDefault();
    void bagShouldKeepTheOrderOfWriting();
    void shouldReadTheWindowsStoredDesign();
    void shouldReadBackWhatItWrote();
    void shouldRejectMalformedInputWithItsLine_data();
    void shouldRejectMalformedInputWithItsLine();
};

void StoredFormTest::bagShouldMatchKeysWithoutRegardToCase()
{
    PropertyBag bag;
    bag.write(QStringLiteral("headerlightcolor"), 5, 0);
    QCOMPARE(bag.readInt(QStringLiteral("HeaderLightColor"), 0), 5);
    QCOMPARE(bag.readInt(QStringLiteral("BorderColor"), 7), 7);
    QCOMPARE(bag.readString(QStringLiteral("Caption"), QStringLiteral("XPContainer")), QStringLiteral("XPContainer"));
    // Differs from the first key only in case, so it replaces that entry, 5 becoming 6, and adds
    // none.
    bag.write(QStringLiteral("HEADERLIGHTCOLOR"), 6, 0);
    QCOMPARE(bag.entries().size(), std::size_t{1});
    QCOMPARE(bag.readInt(QStringLiteral("headerLightColor"), 0), 6);
}

void StoredFormTest::bagShouldNotWriteAValueEqualToItsDefault()
{
    PropertyBag bag;
    // An int 0 against a qint16 0: the two have to count as equal although their types differ, or
    // the entry would be stored.
    bag.write(QStringLiteral("Style"), 0, QVariant::fromValue<qint16>(0));
    bag.write(QStringLiteral("Caption"), QStringLiteral("XPContainer"), QStringLiteral("XPContainer"));
    QVERIFY(bag.isEmpty());
    bag.write(QStringLiteral("Max"), 50, 100);
    bag.write(QStringLiteral("Max"), 100, 100); // back to the default: gone again
    QVERIFY(bag.isEmpty());
}

void StoredFormTest::bagShouldKeepTheOrderOfWriting()
{
    PropertyBag bag;
    // The order is not alphabetical, so a bag that sorted its keys would fail.
    for (const char *key : {"Min", "Max", "Value", "Style", "ProgressLook"})
        bag.write(QString::fromLatin1(key), 1, 0);
    QStringList keys;
    for (const PropertyBag::Entry &e : bag.entries())
        keys << e.key;
    QCOMPARE(keys, (QStringList{"Min", "Max", "Value", "Style", "ProgressLook"}));
}

void StoredFormTest::shouldReadTheWindowsStoredDesign()
{
    QFile file(QStringLiteral(":/design/frm_main.design"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const hosting::StoredFormResult result = hosting::readStoredForm(QString::fromUtf8(file.readAll()));
    QVERIFY2(result.form, qPrintable(result.error.toString()));
    QCOMPARE(result.form->controls.size(), std::size_t{5});
    for (const hosting::StoredControl &c : result.form->controls) {
        QCOMPARE(c.className, QStringLiteral("Tessaly.XPContainer"));
        // The stored keys are in lower case while the reads below ask for Theme and Caption, so
        // those rely on matching without regard to case.
        for (const PropertyBag::Entry &e : c.properties.entries())
            QCOMPARE(e.key, e.key.toLower());
    }
    const PropertyBag &comSet = result.form->find(QStringLiteral("Frm_ComSet"))->properties;
    QCOMPARE(comSet.readInt(QStringLiteral("Theme"), 0), 8);
    QCOMPARE(comSet.readString(QStringLiteral("Caption"), {}), QStringLiteral("串口参数通信设置"));
}

void StoredFormTest::shouldReadBackWhatItWrote()
{
    hosting::StoredForm form;
    PropertyBag bag;
    // Quote, backslash and line break could end or split a quoted value, so writer and reader must
    // agree on how they are escaped.
    bag.write(QStringLiteral("Caption"), QStringLiteral("引号\"、反斜杠\\、\n换行"), QString());
    // The cast turns 0x80000005 into -2147483643, so the value has to survive as a negative
    // number.
    bag.write(QStringLiteral("BorderColor"), static_cast<qint32>(0x80000005u), 0);
    bag.write(QStringLiteral("Theme"), -1, 0);
    form.controls.push_back({QStringLiteral("Tessaly.XPContainer"), QStringLiteral("Frm_Info"), bag});
    const QString text = hosting::writeStoredForm(form);
    const hosting::StoredFormResult back = hosting::readStoredForm(text);
    QVERIFY2(back.form, qPrintable(back.error.toString()));
    QCOMPARE(back.form->controls.front().properties, bag);
    // Comparing the text as well covers the class name and control name, which the bag comparison
    // leaves out.
    QCOMPARE(hosting::writeStoredForm(*back.form), text);
}

void StoredFormTest::shouldRejectMalformedInputWithItsLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");
    QTest::newRow("property outside a control") << "caption = \"x\"" << 1 << "outside";
    QTest::newRow("no End") << "Begin A.B C\n  theme = 1\n" << 3 << "no End";
    QTest::newRow("End without Begin") << "# c\nEnd" << 2 << "End without Begin";
    QTest::newRow("nested Begin") << "Begin A.B C\nBegin A.B D\nEnd\nEnd" << 2 << "End is missing";
    QTest::newRow("Begin without name") << "Begin A.B\nEnd" << 1 << "expected";
    QTest::newRow("no equals sign") << "Begin A.B C\n  theme 1\nEnd" << 2 << "key = value";
    QTest::newRow("no value") << "Begin A.B C\n  theme =\nEnd" << 2 << "no value";
    QTest::newRow("not a number") << "Begin A.B C\n  theme = 1x\nEnd" << 2 << "neither";
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold even unsigned.
    QTest::newRow("beyond 32 bits") << "Begin A.B C\n  theme = 4294967296\nEnd" << 2 << "neither";
    QTest::newRow("open quote") << "Begin A.B C\n  caption = \"abc\nEnd" << 2 << "closing quote";
    QTest::newRow("text after quote") << "Begin A.B C\n  caption = \"a\" b\nEnd" << 2 << "after the closing quote";
    QTest::newRow("unknown escape") << "Begin A.B C\n  caption = \"a\\q\"\nEnd" << 2 << "unknown escape";
    QTest::newRow("key twice") << "Begin A.B C\n  theme = 1\n  THEME = 2\nEnd" << 3 << "twice";
    // Control names ignore case as keys do: c repeats C, and the line is that of the second Begin,
    // not of its End.
    QTest::newRow("control twice") << "Begin A.B C\nEnd\nBegin A.B c\nEnd" << 3 << "twice";
    // Inside a control this is taken as a key and refused, not as a nested Begin, whose message
    // would be "End is missing".
    QTest::newRow("key named Begin") << "Begin A.B C\nBegin=4\nEnd" << 2 << "not a property name";
    QTest::newRow("bad key") << "Begin A.B C\n  9lives = 1\nEnd" << 2 << "not a property name";
}

void StoredFormTest::shouldRejectMalformedInputWithItsLine()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    const hosting::StoredFormResult result = hosting::readStoredForm(text);
    // A failure hands out no form, even where valid lines came before the bad one.
    QVERIFY(!result.form);
    QCOMPARE(result.error.line, line);
    // Only a fragment of the message is matched, so the wording around it may change; the line
    // must be exact.
    QVERIFY2(result.error.message.contains(says), qPrintable(result.error.toString()));
}

ALARM_TEST_MAIN(StoredFormTest)
#include "tst_storedform.moc"
