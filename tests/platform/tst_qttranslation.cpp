/*
 * Checks the button texts message boxes show with Qt's Chinese translation installed and without
 * it. DialogScript answers and records the boxes, so a test opens them through the dialogs
 * functions and then reads icon and button texts from shown(). The translation belongs to the
 * whole application and lasts from one test slot to the next, so the test that does without it has
 * to install it again.
 */
#include "platform/dialogs/MessageBox.h"
#include "platform/text/QtTranslation.h"
#include "support/DialogScript.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

// The translation comes from the start-up call in ALARM_TEST_MAIN, as in the
// program; CTest runs this test under a German locale.
class QtTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void questionBoxShouldShowQtsChineseYesAndNo();
    void stopBoxShouldShowQtsChineseOk();
    void missingTranslationShouldLeaveQtsEnglishTexts();
};

void QtTranslationTest::questionBoxShouldShowQtsChineseYesAndNo()
{
    DialogScript script;
    script.answer(DialogScript::Reply::No);
    QCOMPARE(dialogs::askYesNo(nullptr, QStringLiteral("询问"), QStringLiteral("确定要修改地址吗？")), dialogs::Answer::No);

    QCOMPARE(script.shown().size(), 1);
    const DialogScript::Shown &box = script.shown().first();
    QCOMPARE(box.icon, QMessageBox::Question);
    // The whole key list is compared, so an extra button fails too, which the two text checks
    // alone would miss.
    QCOMPARE(box.buttonTexts.keys(), (QList{QMessageBox::Yes, QMessageBox::No}));
    QCOMPARE(box.buttonTexts.value(QMessageBox::Yes), QStringLiteral("是(&Y)"));
    QCOMPARE(box.buttonTexts.value(QMessageBox::No), QStringLiteral("否(&N)"));
}

void QtTranslationTest::stopBoxShouldShowQtsChineseOk()
{
    DialogScript script;
    dialogs::showStop(nullptr, QStringLiteral("出错提示"), QStringLiteral("  数据发送失败！！！！！！！！"));

    QCOMPARE(script.shown().size(), 1);
    const DialogScript::Shown &box = script.shown().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonTexts.keys(), QList{QMessageBox::Ok});
    QCOMPARE(box.buttonTexts.value(QMessageBox::Ok), QStringLiteral("确定"));
}

void QtTranslationTest::missingTranslationShouldLeaveQtsEnglishTexts()
{
    // Declared first, so it runs last, and also when a failed check returns early; without it,
    // slots run afterwards in this process would meet English texts.
    const auto restore = qScopeGuard([] { QVERIFY(platform::installQtTranslation()); });
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // Has to come before the call that warns; QtTest also fails the test if the announced message
    // does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("qtbase_zh_CN\\.qm not found")));
    // The failed call must also take away the translation installed at start-up, or the boxes
    // below would still be Chinese.
    QVERIFY(!platform::installQtTranslation(empty.path()));

    DialogScript script;
    script.answer(DialogScript::Reply::Yes);
    QCOMPARE(dialogs::askYesNo(nullptr, QStringLiteral("询问"), QStringLiteral("确定要修改地址吗？")), dialogs::Answer::Yes);
    dialogs::showStop(nullptr, QStringLiteral("串口错误"), QStringLiteral("无效的串口号"));

    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown()[0].buttonTexts.value(QMessageBox::Yes), QStringLiteral("&Yes"));
    QCOMPARE(script.shown()[0].buttonTexts.value(QMessageBox::No), QStringLiteral("&No"));
    QCOMPARE(script.shown()[1].buttonTexts.value(QMessageBox::Ok), QStringLiteral("OK"));
}

ALARM_TEST_MAIN(QtTranslationTest)
#include "tst_qttranslation.moc"
