/*
 * Checks how PortResolver turns a port number into a device path. tableDevice is the fixed mapping
 * alone, candidate puts an entry of the override directory before it, and resolve goes on to the
 * device behind the entry, or gives an empty path and a reason. The override directory is found
 * through an environment variable, so a test sets up its DeviceDirectory before asking the
 * resolver.
 */
#include "platform/serial/PortResolver.h"
#include "support/PtyPair.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using serial::PortResolver;

class PortResolverTest : public QObject {
    Q_OBJECT
private slots:
    void shouldMapNumbersThroughTheFixedTable_data();
    void shouldMapNumbersThroughTheFixedTable();
    void shouldPreferAnOverrideEntryForItsNumberOnly();
    void shouldResolveALinkToTheDeviceItNames();
    void shouldNameNoDeviceForAnUnusableEntry_data();
    void shouldNameNoDeviceForAnUnusableEntry();
    void shouldIgnoreAnOverrideThatIsNoDirectory();
};

void PortResolverTest::shouldMapNumbersThroughTheFixedTable_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    // The rows stand on the edges of three ranges: 1 to 32 count from ttyS0, 33 to 96 from ttyUSB0
    // and 97 to 128 from ttyACM0. So 96 gives 96 - 33 = 63, and numbers outside 1 to 128 give an
    // empty name.
    QTest::newRow("1") << 1 << "/dev/ttyS0";
    QTest::newRow("32") << 32 << "/dev/ttyS31";
    QTest::newRow("33") << 33 << "/dev/ttyUSB0";
    QTest::newRow("96") << 96 << "/dev/ttyUSB63";
    QTest::newRow("97") << 97 << "/dev/ttyACM0";
    QTest::newRow("128") << 128 << "/dev/ttyACM31";
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("129") << 129 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void PortResolverTest::shouldMapNumbersThroughTheFixedTable()
{
    QFETCH(int, port);
    QFETCH(QString, device);
    QCOMPARE(PortResolver::tableDevice(port), device);
}

void PortResolverTest::shouldPreferAnOverrideEntryForItsNumberOnly()
{
    DeviceDirectory devices;
    QVERIFY(devices.link(3, QStringLiteral("/dev/null")));
    QCOMPARE(PortResolver::candidate(3), devices.entry(3));
    QCOMPARE(PortResolver::candidate(4), QStringLiteral("/dev/ttyS3"));
}

void PortResolverTest::shouldResolveALinkToTheDeviceItNames()
{
    PtyPair pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.error()));
    DeviceDirectory devices;
    QVERIFY(devices.link(128, pty.slavePath()));
    // Both sides are canonical paths, as the slave path might itself contain a link.
    QCOMPARE(PortResolver::resolve(128), QFileInfo(pty.slavePath()).canonicalFilePath());
}

void PortResolverTest::shouldNameNoDeviceForAnUnusableEntry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("regular file") << "file";
    QTest::newRow("directory") << "directory";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("link to a regular file") << "link to file";
}

void PortResolverTest::shouldNameNoDeviceForAnUnusableEntry()
{
    QFETCH(QString, kind);
    DeviceDirectory devices;
    const QString entry = devices.entry(1);
    QVERIFY(devices.makeUnusable(1, kind));

    QString reason;
    QCOMPARE(PortResolver::resolve(1, &reason), QString());
    QVERIFY(!reason.isEmpty());
    // the entry stands for the number: no fall-back to /dev/ttyS0
    QCOMPARE(PortResolver::candidate(1), entry);
}

void PortResolverTest::shouldIgnoreAnOverrideThatIsNoDirectory()
{
    DeviceDirectory devices;
    // Points the variable at a path that does not exist, so number 2 falls back to the table: 2 -
    // 1 = 1.
    qputenv(PortResolver::OverrideVariable, QFile::encodeName(devices.path() + QStringLiteral("/missing")));
    QCOMPARE(PortResolver::candidate(2), QStringLiteral("/dev/ttyS1"));
}

ALARM_TEST_MAIN(PortResolverTest)
#include "tst_portresolver.moc"
