/*
 * Drives a shown frm_main and checks what Add_Info does to its log: the stored text, the line
 * count of the text box, the drawn rows, and what the operator can select and copy. A fresh window
 * is built before each test and destroyed after it, so a test begins with an empty log. The number
 * of digits that fit on one displayed line is measured once, ahead of the tests, and the wrapping
 * rows are built from it.
 */
#include "console/frm_main.h"
#include "platform/text/TextBox.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

// Rows of the box's picture, inside its frame, that hold ink of the text colour.
std::vector<int> inkRows(platform::TextBox *box)
{
    // Widget coordinates index the picture directly, which needs one picture pixel per widget
    // unit. A pixel counts as ink when it is more than 16 grey levels darker than the base, so
    // faint smoothing is ignored, and one such pixel is enough for the row.
    const QImage picture = box->grab().toImage();
    const QRect inside = box->contentsRect();
    const QColor base = box->palette().color(QPalette::Base);
    std::vector<int> rows;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(picture.pixel(x, y)) < qGray(base.rgb()) - 16) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Runs of consecutive ink rows: one per displayed line of text.
std::vector<std::pair<int, int>> inkBands(const std::vector<int> &rows)
{
    // Expects ascending rows without duplicates, as inkRows gives them. Rows 3, 4, 5, 9 become the
    // bands (3, 5) and (9, 9); a gap ends a band, and no rows give no bands.
    std::vector<std::pair<int, int>> bands;
    for (int y : rows) {
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

} // namespace

class LogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldEndEveryEntryWithALineBreak_data();
    void shouldEndEveryEntryWithALineBreak();
    void shouldKeepEveryEntryAsGiven_data();
    void shouldKeepEveryEntryAsGiven();
    void shouldHoldFortyTwoOneLineEntries();
    void shouldShowEveryEntryItHolds();
    void shouldCountWrappedPieces_data();
    void shouldCountWrappedPieces();
    void shouldCountAWrappedEntryForEveryLaterCheck();
    void operatorShouldSelectAndCopy();

private:
    // Reads the current window each time, so it may be called only between init and cleanup.
    platform::TextBox *box() const { return window->Txt_Info; }

    std::unique_ptr<frm_main> window;
    // Measured in initTestCase and kept while windows come and go, so the wrapping tests can rely
    // on it.
    int m_perLine = 0; // hexadecimal digits on one displayed line
};

void LogTest::initTestCase()
{
    // How many digits the box itself fits on a line.
    init();
    QString digits;
    // An entry that fits counts two lines, itself and the empty line after its break. The third
    // line appears when the text first wraps, so the longest fitting text is one digit shorter
    // than the one that ends the loop.
    while (box()->lineCount() < 3) {
        digits += u'0';
        box()->clear();
        box()->append(digits + QStringLiteral("\r\n"));
    }
    m_perLine = static_cast<int>(digits.size()) - 1;
    // The wrapping rows cut four or five digits from a line and place an eight-digit word, so they
    // need a line with room to spare.
    QVERIFY(m_perLine > 20);
    cleanup();
}

void LogTest::init()
{
    window = std::make_unique<frm_main>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void LogTest::cleanup()
{
    window.reset();
}

void LogTest::shouldEndEveryEntryWithALineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("lines");
    // The line count is the number of breaks plus one, because the empty line after the last break
    // counts too.
    QTest::newRow("mode 0") << "abc" << 0 << "abc\r\n" << 2;
    QTest::newRow("mode 1") << "abc" << 1 << "abc\r\n\r\n" << 3;
    QTest::newRow("mode 2 as 0") << "abc" << 2 << "abc\r\n" << 2;
    QTest::newRow("empty text") << "" << 0 << "\r\n" << 2;
}

void LogTest::shouldEndEveryEntryWithALineBreak()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, log);
    QFETCH(int, lines);
    QCOMPARE(box()->lineCount(), 1);
    window->Add_Info(text, static_cast<short>(mode));
    QCOMPARE(window->logText(), log);
    QCOMPARE(box()->lineCount(), lines);
}

void LogTest::shouldKeepEveryEntryAsGiven_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("breaks");
    QTest::addColumn<int>("lines"); // with one entry before and one after
    // Four lines are "before", the entry, "after" and the empty last line. A lone CR or LF must
    // not add a fifth, since only the pair breaks a line.
    QTest::newRow("no-break space") << QStringLiteral("V2.1\u00A0啊") << 0 << "\r\n" << 4;
    QTest::newRow("lone CR") << QStringLiteral("V1.0\rAB") << 0 << "\r\n" << 4;
    QTest::newRow("lone LF") << QStringLiteral("V1.0\nAB") << 0 << "\r\n" << 4;
    // The log then holds CR CR LF. The first CR belongs to the entry and must still be in
    // lineText.
    QTest::newRow("CR at the end") << QStringLiteral("V1.0\r") << 0 << "\r\n" << 4;
    QTest::newRow("empty entry") << QString() << 0 << "\r\n" << 4;
    QTest::newRow("mode 1") << QStringLiteral("abc") << 1 << "\r\n\r\n" << 5;
}

void LogTest::shouldKeepEveryEntryAsGiven()
{
    QFETCH(QString, entry);
    QFETCH(int, mode);
    QFETCH(QString, breaks);
    QFETCH(int, lines);
    window->Add_Info(QStringLiteral("before"), 0);
    window->Add_Info(entry, static_cast<short>(mode));
    window->Add_Info(QStringLiteral("after"), 0);

    const QString expected = QStringLiteral("before\r\n") + entry + breaks + QStringLiteral("after\r\n");
    QCOMPARE(window->logText(), expected);
    QCOMPARE(box()->lineCount(), lines);
    QCOMPARE(box()->lineText(1), entry);

    // What the operator copies is what the log holds.
    QGuiApplication::clipboard()->clear();
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void LogTest::shouldHoldFortyTwoOneLineEntries()
{
    QString expected;
    for (int i = 1; i <= 42; ++i) {
        window->Add_Info(QStringLiteral("line %1").arg(i), 0);
        expected += QStringLiteral("line %1\r\n").arg(i);
    }
    QCOMPARE(window->logText(), expected);
    // 42 entries and the empty last line make 43. The next entry finds the log full, so the old
    // text is dropped and the new entry stands alone.
    QCOMPARE(box()->lineCount(), 43);
    window->Add_Info(QStringLiteral("line 43"), 0);
    QCOMPARE(window->logText(), QStringLiteral("line 43\r\n"));
}

void LogTest::shouldShowEveryEntryItHolds()
{
    for (int i = 1; i <= 42; ++i)
        window->Add_Info(QStringLiteral("entry %1").arg(i), 0);
    QCOMPARE(box()->lineCount(), 43);

    // Blank pixel rows between lines keep the bands apart, so 42 bands mean that no entry is
    // clipped away or touches its neighbour.
    const std::vector<std::pair<int, int>> bands = inkBands(inkRows(box()));
    QCOMPARE(bands.size(), std::size_t(42));
    // The newest entry is drawn whole, clear of the box's lower edge,
    // and there is room for the empty 43rd line below it.
    const int bottom = box()->contentsRect().bottom();
    QVERIFY2(bands.back().second < bottom, qPrintable(QString::number(bands.back().second)));
    // Line indexes start at 0, so 42 is the empty 43rd line. At 12 pixels a line, the 43 lines
    // take 516 pixels.
    QVERIFY(box()->lineRect(42).bottom() <= bottom);
    QCOMPARE(box()->lineSpacing(), 12);
    QCOMPARE(bands[41].first - bands[40].first, 12);
}

void LogTest::shouldCountWrappedPieces_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("pieces");
    const QString line(m_perLine, u'0');
    QTest::newRow("hex line, no blank") << line + line + line.left(5) << QStringList{line, line, line.left(5)};
    QTest::newRow("hex line that just fits") << line << QStringList{line};
    const QString word = QStringLiteral("0110001A");
    // Room for four digits is left, too little for a blank and an eight-digit word, so the word
    // moves down and the blank stays on the first piece.
    const QString head = line.left(m_perLine - 4);
    QTest::newRow("wraps at the blank") << head + u' ' + word << QStringList{head + u' ', word};
    QTest::newRow("blanks hang at the edge") << line + QStringLiteral("   ") + word
                                             << QStringList{line + QStringLiteral("   "), word};
    // The break falls at the blank first; the digits, two more than a line holds, are then split
    // by force.
    QTest::newRow("long word after a blank starts a line")
        << QStringLiteral("→收到数据： ") + line + QStringLiteral("00")
        << QStringList{QStringLiteral("→收到数据： "), line, QStringLiteral("00")};
    // Blanks at the start offer no break. With 40 digits to a line, the pieces would be two blanks
    // with 38 digits, then 2 digits.
    QTest::newRow("leading blanks stay with the word")
        << QStringLiteral("  ") + line << QStringList{QStringLiteral("  ") + line.left(m_perLine - 2), line.left(2)};
}

void LogTest::shouldCountWrappedPieces()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, pieces);
    window->Add_Info(entry, 0);
    QCOMPARE(box()->lineCount(), static_cast<int>(pieces.size()) + 1);
    for (int i = 0; i < pieces.size(); ++i)
        QCOMPARE(box()->lineText(i), pieces[i]);
}

void LogTest::shouldCountAWrappedEntryForEveryLaterCheck()
{
    // Three displayed lines, then 39 one-line entries: 43 lines in all.
    window->Add_Info(QString(3 * m_perLine, u'0'), 0);
    QCOMPARE(box()->lineCount(), 4);
    for (int i = 0; i < 39; ++i)
        window->Add_Info(QStringLiteral("x"), 0);
    QCOMPARE(box()->lineCount(), 43);
    // Only 40 entries are held here, yet the log starts afresh: the limit goes by displayed lines,
    // not by entries.
    window->Add_Info(QStringLiteral("next"), 0);
    QCOMPARE(window->logText(), QStringLiteral("next\r\n"));
}

void LogTest::operatorShouldSelectAndCopy()
{
    window->Add_Info(QStringLiteral("→成功发送【全关闭】指令：0110001A0001000050EC"), 0);
    window->Add_Info(QStringLiteral("second"), 0);
    // Drag from the start of the first line past its end.
    const QRect first = box()->lineRect(0);
    // Six pixels down is the middle of a 12-pixel line, so the drag stays on the first line and
    // must not pick up its break.
    QTest::mousePress(box(), Qt::LeftButton, {}, first.topLeft() + QPoint(0, 6));
    QTest::mouseMove(box(), first.topRight() + QPoint(-1, 6));
    QTest::mouseRelease(box(), Qt::LeftButton, {}, first.topRight() + QPoint(-1, 6));
    QCOMPARE(box()->selectedText(), QStringLiteral("→成功发送【全关闭】指令：0110001A0001000050EC"));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), box()->selectedText());
    // Selecting changed nothing.
    QCOMPARE(window->logText(),
             QStringLiteral("→成功发送【全关闭】指令：0110001A0001000050EC\r\nsecond\r\n"));
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
ALARM_TEST_MAIN(LogTest)
#include "tst_log.moc"
