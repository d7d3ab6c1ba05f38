/*
 * Sets up the console window against a simulated unit and gives the tests shortcuts for its
 * controls and log. The port link is made first, then the window is shown, and last the unit takes
 * the other end.
 */
#include "ConsoleFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

ConsoleFixture::ConsoleFixture()
{
    devices.link(1, pair.slavePath());
    window = std::make_unique<frm_main>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the console window did not show");
    unit = std::make_unique<SimUnit>(pair);
}

ConsoleFixture::~ConsoleFixture()
{
    // By default members would go in reverse order, the unit before the window; here the window
    // goes first, while its far end still exists.
    window.reset();
    unit.reset();
}

void ConsoleFixture::open()
{
    QTest::mouseClick(window->Com_Open, Qt::LeftButton);
}

QStringList ConsoleFixture::logLines() const
{
    QStringList lines = window->logText().split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void ConsoleFixture::choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

void ConsoleFixture::chooseEntry(QComboBox *list, int row)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QCOMPARE(list->currentIndex(), row);
}
