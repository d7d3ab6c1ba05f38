#include "platform/hosting/StoredForm.h"
#include "support/TestMain.h"

class StoredFormTest : public QObject {
    Q_OBJECT
private slots:
    void shouldReadKeysWithoutRegardToCase();
};

void StoredFormTest::shouldReadKeysWithoutRegardToCase()
{
    const auto result = hosting::readStoredForm(QStringLiteral("Begin Tessaly.XPContainer Frm_Pro\n  caption = \"产品选择\"\nEnd\n"));
    QVERIFY(result.form);
    QCOMPARE(result.form->find(QStringLiteral("frm_pro"))->properties.readString(QStringLiteral("Caption"), {}),
             QStringLiteral("产品选择"));
}

ALARM_TEST_MAIN(StoredFormTest)
#include "tst_storedform.moc"
