/*
 * Checks what a screen reader gets from an XPContainer: its role and name, the children it
 * exposes, hit testing, label relations and name-change events. Each test builds a fresh Host,
 * sets a caption and queries the container through QAccessible, so no state passes between tests.
 * The announcement test also needs a live ScreenReader, created after the window is shown and
 * before the caption is set.
 */
#include "support/ScreenReader.h"
#include "controls/container/XPContainer.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

namespace {

// A container with two of the host's own controls in it, on a shown window.
struct Host {
    // Owns the whole tree: the three pointers below are freed through Qt's parent chain when this
    // member dies, so none is deleted by hand.
    QWidget window;
    XPContainer *xp;
    QPushButton *button;
    QLabel *note;

    Host()
    {
        window.resize(240, 200);
        xp = new XPContainer(&window);
        xp->setGeometry(30, 40, 165, 128);
        button = new QPushButton(QStringLiteral("测试"), xp);
        button->setGeometry(10, 40, 80, 24);
        note = new QLabel(QStringLiteral("说明"), xp);
        note->setGeometry(10, 80, 80, 16);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QAccessibleInterface *iface() const { return QAccessible::queryAccessibleInterface(xp); }
};

// Every interface a reader reaches by walking the children from the top.
void walk(QAccessibleInterface *iface, QList<QAccessibleInterface *> &seen)
{
    // Parents go in before their children, depth first. The index check makes child() and
    // indexOfChild() agree, which a reader needs to move between siblings.
    seen.append(iface);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        QVERIFY(child);
        QCOMPARE(iface->indexOfChild(child), i);
        walk(child, seen);
    }
}

} // namespace

class tst_XPContainerAccessible : public QObject {
    Q_OBJECT
private slots:
    void shouldBeGroupingNamedByCaption();
    void shouldShowReaderOnlyTheHostsControls();
    void shouldAnnounceNameChangeOnlyWhenCaptionChanges_data();
    void shouldAnnounceNameChangeOnlyWhenCaptionChanges();
};

void tst_XPContainerAccessible::shouldBeGroupingNamedByCaption()
{
    Host host;
    QAccessibleInterface *iface = host.iface();
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("XPContainer"));

    // The ampersand has to come through as it stands, not be dropped as a mnemonic marker.
    host.xp->setCaption(QStringLiteral("报警器 & 参数"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("报警器 & 参数"));

    // A name the host gives outranks the caption, as for QGroupBox.
    host.xp->setAccessibleName(QStringLiteral("参数组"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("参数组"));
}

void tst_XPContainerAccessible::shouldShowReaderOnlyTheHostsControls()
{
    Host host;
    host.xp->setCaption(QStringLiteral("参数"));
    QAccessibleInterface *iface = host.iface();
    // Order counts: the lists are compared element by element, so the button must be child 0 and
    // the note child 1.
    const QList<QObject *> hosted{host.button, host.note};

    QList<QObject *> children;
    for (int i = 0; i < iface->childCount(); ++i)
        children.append(iface->child(i)->object());
    QCOMPARE(children, hosted);

    // From the window down, the caption is spoken once: as the grouping's name.
    QList<QAccessibleInterface *> seen;
    walk(QAccessible::queryAccessibleInterface(&host.window), seen);
    // The button and the note carry other texts, so a count of 2 would mean the caption is spoken
    // a second time.
    int named = 0;
    for (QAccessibleInterface *i : seen) {
        QVERIFY(i->object() != host.xp->findChild<QWidget *>(QStringLiteral("Picture1")));
        QVERIFY(i->object() != host.xp->findChild<QWidget *>(QStringLiteral("Picture2")));
        if (i->text(QAccessible::Name) == QStringLiteral("参数"))
            ++named;
    }
    QCOMPARE(named, 1);

    // Pointing at the header strip finds the grouping itself, not the strip.
    const QPoint onStrip = host.xp->mapToGlobal(QPoint(100, 12));
    // The point (100, 12) lies above the button, which starts at y = 40; a null child means the
    // hit belongs to the container.
    QCOMPARE(iface->childAt(onStrip.x(), onStrip.y()), nullptr);
    const QPoint onButton = host.button->mapToGlobal(host.button->rect().center());
    QCOMPARE(iface->childAt(onButton.x(), onButton.y())->object(), host.button);

    // The caption labels exactly the host's controls.
    QList<QObject *> labelled;
    for (const auto &relation : iface->relations(QAccessible::Labelled))
        labelled.append(relation.first->object());
    QCOMPARE(labelled, hosted);
}

void tst_XPContainerAccessible::shouldAnnounceNameChangeOnlyWhenCaptionChanges_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("announced");
    QTest::newRow("new caption") << QStringLiteral("新标题") << 1;
    // A fresh container already has this caption, so setting it again changes nothing and must
    // stay silent.
    QTest::newRow("same caption") << QStringLiteral("XPContainer") << 0;
}

void tst_XPContainerAccessible::shouldAnnounceNameChangeOnlyWhenCaptionChanges()
{
    QFETCH(QString, caption);
    QFETCH(int, announced);
    if (!ScreenReader::available())
        QSKIP("the reader switch is that of the offscreen and minimal platforms");
    Host host;
    ScreenReader reader;
    QVERIFY(QAccessible::isActive());

    host.xp->setCaption(caption);
    // No event loop runs in between, so the event must be sent from within setCaption() itself.
    QCOMPARE(reader.heard(host.xp, QAccessible::NameChanged).size(), announced);
    QCOMPARE(host.iface()->text(QAccessible::Name), caption);
}

ALARM_TEST_MAIN(tst_XPContainerAccessible)
#include "tst_xpcontainer_accessible.moc"
