/*
 * Drives the window's text boxes with key and mouse events and through the accessible text
 * interface, and checks that both agree on text, caret, selection and the place of each character
 * on screen. Each test gets a window of its own, shown and active, since key presses go to the
 * window and reach the box that has the focus: focus comes before press. Tests that listen create
 * their ScreenReader once the box has its starting text, so that only later changes are heard. The
 * last test works without a reader and counts Qt's interface look-ups instead.
 */
#include "console/frm_main.h"
#include "controls/container/XPContainer.h"
#include "platform/text/TextBox.h"
#include "support/ScreenReader.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QStyle>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace {

// The text boxes of the window, by their names in the design.
platform::TextBox *boxNamed(frm_main &w, const QString &name)
{
    // Searches all levels below the window by objectName and type, and gives null when no box has
    // that name.
    return w.findChild<platform::TextBox *>(name);
}

QAccessibleTextInterface *textOf(QWidget *w)
{
    // Qt keeps the interface in its cache and owns it, so callers must not delete it. The result
    // is null when the widget has no interface or one without text.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

std::pair<int, int> selectionOf(QWidget *w)
{
    // The pair -1, -1 stands for no selection. The interface itself would answer 0, 0, which could
    // not be told from a real place.
    int from = -1, to = -1;
    QAccessibleTextInterface *text = textOf(w);
    if (text->selectionCount() == 1)
        text->selection(0, &from, &to);
    return {from, to};
}

// How many pixels inside `r` (the box's coordinates) are clearly darker than the box's base.
// Count Qt's look-ups of a text box's interface: building an event for it looks it up.
int boxLookups = 0;
QAccessibleInterface *countBoxLookups(const QString &className, QObject *)
{
    if (className == QLatin1String("platform::TextBox"))
        ++boxLookups;
    // Null in every case, so counting changes nothing: Qt goes on to the other factories and still
    // finds the real interface.
    return nullptr;
}

QList<ScreenReader::Heard> textChanges(const ScreenReader &reader, const QObject *box)
{
    // Caret and selection events are left out because a write can raise them too. The order heard
    // is kept, since the log test checks changes by index.
    QList<ScreenReader::Heard> changes;
    for (const ScreenReader::Heard &h : reader.heard(box))
        if (h.type == QAccessible::TextInserted || h.type == QAccessible::TextRemoved ||
            h.type == QAccessible::TextUpdated)
            changes.append(h);
    return changes;
}

int inkIn(platform::TextBox *box, const QRect &r)
{
    // grab makes the box paint itself into a picture, so the count is of what it draws, whatever
    // may cover it on the screen.
    const QImage picture = box->grab().toImage();
    // A pixel counts as ink when its grey is more than 64 below that of the base: on a white base
    // of 255, 190 counts and 191 does not. Faint edges of smoothed letters stay out.
    const int base = qGray(box->palette().color(QPalette::Base).rgb());
    int ink = 0;
    // Pixels outside the picture must not be read, so a rectangle that hangs over the edge counts
    // only for its part inside.
    const QRect inside = r.intersected(box->rect());
    // bottom and right of a QRect are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += qGray(picture.pixel(x, y)) < base - 64 ? 1 : 0;
    return ink;
}

// The part of the box where its text shows.
QRect shownArea(platform::TextBox *box)
{
    // Two pixels narrower on each side than the contents rectangle: 200 by 21 becomes 196 by 17.
    return box->contentsRect().adjusted(2, 2, -2, -2);
}

} // namespace

// The window's text boxes as an operator meets them with the keyboard, and as
// an assistive reader reads them through Qt's accessibility interfaces.
class TextBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readerShouldFindEveryBoxAsReadOnlyText_data();
    void readerShouldFindEveryBoxAsReadOnlyText();
    void keysShouldMoveTheCaretAndSelect_data();
    void keysShouldMoveTheCaretAndSelect();
    void readerShouldReadTheTextAroundAnOffset_data();
    void readerShouldReadTheTextAroundAnOffset();
    void endShouldBringTheEndOfALongReceiveBoxOnScreen();
    void ctrlEndShouldBringTheLastEntryOfTheLogOnScreen();
    void focusedBoxShouldShowABlinkingCaret();
    void dragPastTheEndShouldScrollASingleLine();
    void readerShouldSetTheCaretAndSelection();
    void readerShouldHearEachWriteAsOneChange_data();
    void readerShouldHearEachWriteAsOneChange();
    void readerShouldHearTheLogsEntriesAndItsEmptying();
    void readerShouldHearCaretMovesAndSelections();
    void noReaderShouldMeanNoEvent();

private:
    void press(const QString &keys);
    // Gives the box the focus as a click would, without moving its caret.
    void focus(QWidget *box);

    std::unique_ptr<frm_main> window;
};

void TextBoxTest::initTestCase()
{
    // A steady caret unless a test asks for the blink.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TextBoxTest::init()
{
    window = std::make_unique<frm_main>();
    window->show();
    window->activateWindow();
    // Without an active window no box would really get the focus, and key presses would reach
    // none.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TextBoxTest::cleanup()
{
    window.reset();
    // The blink test changes this application-wide setting, and a failed check there returns
    // early, so it is put back here for the tests that follow.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TextBoxTest::press(const QString &keys)
{
    // Keys are separated by blanks and pressed in turn: "Right Shift+Down" is two presses, the
    // second with Shift held.
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence(key)[0];
        // Sent to the window and not to the box, so Qt routes the key by focus as it does for an
        // operator, and a box that had lost the focus would not get it.
        QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
    }
}

void TextBoxTest::focus(QWidget *box)
{
    box->setFocus(Qt::OtherFocusReason);
    // The focus may arrive only after some events have been handled, so this waits; keys pressed
    // earlier could go elsewhere.
    QTRY_VERIFY(box->hasFocus());
}

void TextBoxTest::readerShouldFindEveryBoxAsReadOnlyText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("send") << "Txt_Send" << "数据发送" << false;
    QTest::newRow("receive") << "Rev_Data" << "数据接收" << false;
    // The log is the one box among these rows that has to report several lines.
    QTest::newRow("log") << "Txt_Info" << "操作提示" << true;
    QTest::newRow("address") << "Txt_Adr_01" << "设备地址" << false;
    QTest::newRow("new address") << "Txt_Adr_02" << "设备地址" << false;
    QTest::newRow("first ID digit") << "Txt_ID(1)" << "设备ID" << false;
    QTest::newRow("last ID digit") << "Txt_ID(15)" << "设备ID" << false;
    QTest::newRow("flash data") << "TXT_New1(0)" << "数据1-闪光控制" << false;
    QTest::newRow("track data") << "TXT_New1(3)" << "数据4-曲目选择" << false;
}

void TextBoxTest::readerShouldFindEveryBoxAsReadOnlyText()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(bool, multiLine);
    window->Frm_Test->show(); // the value boxes are on it
    // These three boxes are filled here because the test wants text in every box it reads; in the
    // other rows the window itself has to supply it.
    window->Add_Info(QStringLiteral("→收到数据：01030201"), 0);
    window->Txt_Send->setText(QStringLiteral("01100000"));
    window->Rev_Data->setText(QStringLiteral("0103"));
    platform::TextBox *b = boxNamed(*window, box);
    QVERIFY(b);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
    QVERIFY(iface);
    // The role says editable text, while the state below says read-only and not editable. A reader
    // needs both to offer caret movement without promising typing.
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessible::State state = iface->state();
    QVERIFY(state.readOnly);
    QVERIFY(!state.editable);
    QVERIFY(state.focusable);
    QVERIFY(state.selectableText);
    QCOMPARE(bool(state.multiLine), multiLine);
    // Checked before and after the focus is given, so the flag has to follow the box and cannot be
    // constant.
    QVERIFY(!state.focused);

    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QVERIFY(!b->text().isEmpty());
    QCOMPARE(text->characterCount(), b->text().size());
    QCOMPARE(text->text(0, text->characterCount()), b->text());
    QCOMPARE(iface->text(QAccessible::Value), b->text());

    focus(b);
    QVERIFY(iface->state().focused);
}

void TextBoxTest::keysShouldMoveTheCaretAndSelect_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("anchor");
    // Eleven characters, with words starting at 0, 3, 6 and 9. In the rows below, a caret equal to
    // the anchor means nothing is selected.
    const QString frame = QStringLiteral("01 10 00 1A");
    QTest::newRow("right") << "Rev_Data" << frame << "Right Right" << 2 << 2;
    QTest::newRow("shift right") << "Rev_Data" << frame << "Shift+Right Shift+Right Shift+Right" << 3 << 0;
    // Each press goes to the start of the next word, past the blank: 0, 3, 6.
    QTest::newRow("ctrl right to the next word") << "Rev_Data" << frame << "Ctrl+Right Ctrl+Right" << 6 << 6;
    QTest::newRow("ctrl shift right") << "Rev_Data" << frame << "Ctrl+Shift+Right" << 3 << 0;
    // End gives 11 and Left 10, inside "1A"; Ctrl+Left then stops at that word's own start, 9, and
    // does not go on to 6.
    QTest::newRow("ctrl left to the word start") << "Rev_Data" << frame << "End Left Ctrl+Left" << 9 << 9;
    // The anchor stays at 11 where the selection began, and only the caret goes to 0.
    QTest::newRow("end then shift home") << "Rev_Data" << frame << "End Shift+Home" << 0 << 11;
    // The selection runs from 9 to 11 with the caret at 9. Left without Shift only drops it and
    // stays at 9; one more step would give 8.
    QTest::newRow("left ends a selection at its start") << "Rev_Data" << frame << "End Shift+Left Shift+Left Left"
                                                        << 9 << 9;
    QTest::newRow("ctrl end in a single line") << "Txt_Send" << frame << "Ctrl+End" << 11 << 11;
    QTest::newRow("no line above a single line") << "Txt_Send" << frame << "Right Up" << 1 << 1;
    // The pair takes places 1 and 2 of the QString, so the caret goes 0, 1, 3 and never stands
    // between its halves.
    QTest::newRow("surrogate pair is one step") << "Rev_Data" << QStringLiteral("a\U0001F600b") << "Right Right" << 3
                                                << 3;
    QTest::newRow("back over a surrogate pair") << "Rev_Data" << QStringLiteral("a\U0001F600b") << "End Left Left" << 1
                                                << 1;
    // The break takes places 2 and 3, so the caret goes 1, 2, 4.
    QTest::newRow("CR LF is one step") << "Txt_Info" << QStringLiteral("ab\r\ncd") << "Right Right Right" << 4 << 4;
    QTest::newRow("back over CR LF") << "Txt_Info" << QStringLiteral("ab\r\ncd") << "Ctrl+End Left Left Left" << 2
                                     << 2;
    // The lines start at 0, 6 and 10. From column 3 the caret goes to the end of the short line,
    // at 8, and then back to column 3 of the last line, at 13: the wanted column outlives a line
    // that lacks it.
    QTest::newRow("down keeps the column") << "Txt_Info" << QStringLiteral("0123\r\n45\r\n6789") << "Right Right Right Down Down"
                                           << 13 << 13;
    QTest::newRow("shift down") << "Txt_Info" << QStringLiteral("0123\r\n45") << "Right Shift+Down" << 7 << 1;
    QTest::newRow("up from the first line stays") << "Txt_Info" << QStringLiteral("abcd") << "Right Up" << 1 << 1;
    // Down gives 4 and Right 5; End stops at 8, before the line's break.
    QTest::newRow("home and end of a line") << "Txt_Info" << QStringLiteral("ab\r\ncdef\r\ngh") << "Down Right End" << 8
                                            << 8;
    QTest::newRow("shift home in a line") << "Txt_Info" << QStringLiteral("ab\r\ncdef") << "Down End Shift+Home" << 4
                                          << 8;
    QTest::newRow("ctrl shift end") << "Txt_Info" << QStringLiteral("ab\r\ncdef") << "Right Ctrl+Shift+End" << 8 << 1;
    // The page is longer than the text, so the caret stops on the last line, still in column 0: at
    // 8 and not at the end, 10.
    QTest::newRow("page down to the last line") << "Txt_Info" << QStringLiteral("ab\r\ncd\r\nef") << "PgDown" << 8
                                                << 8;
    // The caret starts at 10, column 2 of the last line, and keeps that column on the first line.
    QTest::newRow("page up to the first line") << "Txt_Info" << QStringLiteral("01\r\n23\r\n45") << "Ctrl+End PgUp"
                                               << 2 << 2;
}

void TextBoxTest::keysShouldMoveTheCaretAndSelect()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(int, caret);
    QFETCH(int, anchor);
    platform::TextBox *b = boxNamed(*window, box);
    b->setText(text);
    focus(b);
    press(keys);
    // The caret is read as a reader gets it. The anchor comes from the box, because Qt's interface
    // reports only the ends of a selection and not which of them is the anchor.
    QCOMPARE(textOf(b)->cursorPosition(), caret);
    QCOMPARE(b->anchorPosition(), anchor);
    const auto [from, to] = std::minmax(caret, anchor);
    // Selections are reported with the lower end first, whichever way they were made, so caret and
    // anchor are put in order before comparing.
    QCOMPARE(selectionOf(b), caret == anchor ? std::pair(-1, -1) : std::pair(from, to));
    QCOMPARE(b->selectedText(), text.mid(from, to - from));
    QVERIFY2(b->hasFocus(), "a key the box takes stays with it");
}

void TextBoxTest::readerShouldReadTheTextAroundAnOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The first line has its CR LF at 11 and 12, so the second starts at 13. The offsets in the
    // rows below count from there.
    const QString log = QStringLiteral("→收到数据：01 03\r\n  对应数据：--01--03\r\n");
    QTest::newRow("character") << log << 1 << int(QAccessible::CharBoundary) << "收" << "→" << "到";
    // Offset 11 is the CR, and the piece holds both characters of the break. The next character is
    // therefore the blank at 13.
    QTest::newRow("line break is one character") << log << 11 << int(QAccessible::CharBoundary) << "\r\n" << "3" << " ";
    QTest::newRow("surrogate pair is one character")
        << QStringLiteral("a\U0001F600b") << 1 << int(QAccessible::CharBoundary) << "\U0001F600" << "a" << "b";
    // What lies between two words is a piece of its own: the break and the two blanks that open
    // the next line come as one.
    QTest::newRow("word") << log << 9 << int(QAccessible::WordBoundary) << "03" << " " << "\r\n  ";
    QTest::newRow("blanks between words") << log << 8 << int(QAccessible::WordBoundary) << " " << "→收到数据：01" << "03";
    // Nothing comes before the first line, and its own break belongs to it.
    QTest::newRow("line with its break") << log << 3 << int(QAccessible::LineBoundary) << "→收到数据：01 03\r\n" << ""
                                         << "  对应数据：--01--03\r\n";
    QTest::newRow("paragraph") << log << 15 << int(QAccessible::ParagraphBoundary) << "  对应数据：--01--03\r\n"
                               << "→收到数据：01 03\r\n" << "";
    // The whole text is the only piece, so there is nothing before or after it.
    QTest::newRow("whole text") << log << 5 << int(QAccessible::NoBoundary) << log << "" << "";
}

void TextBoxTest::readerShouldReadTheTextAroundAnOffset()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    // The boundary is stored in the table as an int and becomes the enum again here.
    const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);
    window->Txt_Info->setText(text);
    QAccessibleTextInterface *t = textOf(window->Txt_Info);
    int start = -1, end = -1;
    QCOMPARE(t->textAtOffset(offset, type, &start, &end), at);
    // The offsets handed out have to cut the returned piece from the text; a reader uses them to
    // find its next place.
    QCOMPARE(text.mid(start, end - start), at);
    // The piece has to hold the offset, except at the very end of the text, where no character
    // follows.
    QVERIFY(start <= offset && (offset < end || end == text.size()));
    QCOMPARE(t->textBeforeOffset(offset, type, &start, &end), before);
    QCOMPARE(t->textAfterOffset(offset, type, &start, &end), after);
}

void TextBoxTest::endShouldBringTheEndOfALongReceiveBoxOnScreen()
{
    // 40 replies nobody answered: far more than the box shows.
    platform::TextBox *box = window->Rev_Data;
    QString received;
    // Each reply is 24 digits, 960 in all. arg writes hex in lower case, so toUpper is what turns
    // 10 into 0A.
    for (int i = 0; i < 40; ++i)
        received += QStringLiteral("0103080000000000%1B844C3").arg(i, 2, 16, QChar(u'0')).toUpper();
    box->setText(received);
    QAccessibleTextInterface *text = textOf(box);
    const int last = text->characterCount() - 1;
    // characterRect answers in screen coordinates, so the visible part of the box is mapped there
    // before the two are compared.
    const QRect onScreen(box->mapToGlobal(shownArea(box).topLeft()), shownArea(box).size());
    // Shows that the text really overflows; without this the checks after End would pass with no
    // scrolling at all.
    QVERIFY(!onScreen.contains(text->characterRect(last)));
    QVERIFY(onScreen.contains(text->characterRect(0)));

    focus(box);
    press(QStringLiteral("End"));
    QCOMPARE(text->cursorPosition(), received.size());
    // The reader's place of the last character is where it is drawn: in view, in ink.
    const QRect lastChar = text->characterRect(last);
    QVERIFY2(onScreen.contains(lastChar), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(lastChar.x()).arg(lastChar.y())
                                                          .arg(lastChar.width()).arg(lastChar.height())));
    // Back to the box's own coordinates, which inkIn needs for its picture.
    const QRect drawn(box->mapFromGlobal(lastChar.topLeft()), lastChar.size());
    QVERIFY(inkIn(box, drawn) > 4);
    // The start has gone out of view, so the view has moved and the box has not merely shown more.
    QVERIFY(!onScreen.contains(text->characterRect(0)));
    // An offset is a place between characters, so the point is put a quarter of a width left of
    // the centre, nearer to the start of the character than to its end.
    QCOMPARE(text->offsetAtPoint(lastChar.center() - QPoint(lastChar.width() / 4, 0)), last);

    press(QStringLiteral("Shift+Home"));
    // The caret is now at 0 and the anchor at 960, and the selection takes in the part that is out
    // of view.
    QCOMPARE(selectionOf(box), std::pair(0, int(received.size())));
    QVERIFY(onScreen.contains(text->characterRect(0)));
    // Emptied first, so that text left from an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    press(QStringLiteral("Ctrl+C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), received);

    // The program's next write shows the box from its start, with nothing selected.
    press(QStringLiteral("End"));
    box->append(QStringLiteral("0103"));
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(text->selectionCount(), 0);
    QVERIFY(onScreen.contains(text->characterRect(0)));
}

void TextBoxTest::ctrlEndShouldBringTheLastEntryOfTheLogOnScreen()
{
    // 41 one-line entries and one that wraps past the box's bottom.
    platform::TextBox *box = window->Txt_Info;
    for (int i = 1; i <= 41; ++i)
        window->Add_Info(QStringLiteral("→收到数据：%1").arg(i), 0);
    // Twelve times 14 digits wrap over several lines. The closing Z occurs nowhere else, so it
    // marks the true end of the entry.
    const QString entry = QStringLiteral("→收到数据：") + QStringLiteral("0103020001B844").repeated(12) + u'Z';
    window->Add_Info(entry, 0);
    QCOMPARE(box->lineText(41), entry.left(box->lineText(41).size()));
    QVERIFY(box->lineCount() > 44);
    QAccessibleTextInterface *text = textOf(box);
    const int end = text->characterCount() - 3; // the entry's last character, before its CR LF
    QCOMPARE(box->text().at(end), u'Z');
    const QRect area = shownArea(box);
    const QRect onScreen(box->mapToGlobal(area.topLeft()), area.size());
    QVERIFY(!onScreen.contains(text->characterRect(end)));

    focus(box);
    press(QStringLiteral("Ctrl+End"));
    // The caret goes past the final CR LF, three places after the Z.
    QCOMPARE(text->cursorPosition(), text->characterCount());
    const QRect z = text->characterRect(end);
    QVERIFY(onScreen.contains(z));
    QVERIFY(inkIn(box, QRect(box->mapFromGlobal(z.topLeft()), z.size())) > 4);
    QVERIFY(!onScreen.contains(text->characterRect(0)));
    // The line the reader is told is the piece shown there.
    int start = -1, stop = -1;
    const QString line = text->textAtOffset(end, QAccessible::LineBoundary, &start, &stop);
    QVERIFY(line.endsWith(QStringLiteral("Z\r\n")));
    // Shorter than the entry, because a line is what one displayed row holds; a paragraph would
    // give the entry whole.
    QVERIFY(line.size() < entry.size());

    press(QStringLiteral("Ctrl+Home"));
    QVERIFY(onScreen.contains(text->characterRect(0)));
    press(QStringLiteral("Ctrl+End"));
    window->Add_Info(QStringLiteral("abc"), 0);
    QCOMPARE(text->cursorPosition(), 0);
    QVERIFY(onScreen.contains(text->characterRect(0)));
}

void TextBoxTest::focusedBoxShouldShowABlinkingCaret()
{
    platform::TextBox *box = window->Txt_Send;
    box->setText(QStringLiteral("0110"));
    const QRect at = box->characterRect(2);
    const int cursorWidth = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box);
    // One pixel wider on each side than the caret, so that a caret drawn a pixel off still counts.
    const QRect caret(at.left() - 1, at.top(), cursorWidth + 2, at.height());
    const QRect between(at.left() - 1, at.top(), 3, at.height());
    // The gap between the two characters, where the caret will stand: no ink yet.
    focus(window->Rev_Data);
    // Letters beside the gap may reach into it, so their ink is measured first, without the focus,
    // and later counts are compared with it.
    const int gap = inkIn(box, between);

    // The time covers a whole cycle, on and off, so the caret is shown for about 200 ms and hidden
    // for as long. The waits of 1000 ms below leave room for two cycles.
    QGuiApplication::styleHints()->setCursorFlashTime(400);
    focus(box);
    press(QStringLiteral("Right Right"));
    // Half of the caret's area is enough: with a height of 14 and a width of 1, at least 7 more
    // dark pixels than the bare gap.
    QVERIFY(inkIn(box, caret) >= gap + at.height() * cursorWidth / 2);
    // It goes out and comes back, and is gone when the box loses the focus.
    QTRY_VERIFY_WITH_TIMEOUT(inkIn(box, between) <= gap, 1000);
    QTRY_VERIFY_WITH_TIMEOUT(inkIn(box, between) > gap, 1000);
    focus(window->Rev_Data);
    // Exactly the old count, so the caret leaves nothing behind.
    QCOMPARE(inkIn(box, between), gap);
}

void TextBoxTest::dragPastTheEndShouldScrollASingleLine()
{
    platform::TextBox *box = window->Rev_Data;
    box->setText(QStringLiteral("0103020001B844").repeated(20));
    QAccessibleTextInterface *text = textOf(box);
    const QPoint middle = box->rect().center();
    QTest::mousePress(box, Qt::LeftButton, {}, middle);
    // Where the press put the caret; the drag has to keep this end of the selection.
    const int pressed = text->cursorPosition();
    QVERIFY(pressed > 0);
    // Twenty pixels beyond the right edge, where no character is drawn: the caret can go on only
    // if the text scrolls under the pointer.
    const QPoint pastEnd(box->width() + 20, middle.y());
    // The point shifts by one pixel each time, so that no two moves in a row are the same.
    for (int i = 0; i < 30; ++i)
        QTest::mouseMove(box, pastEnd + QPoint(i % 2, 0));
    QTest::mouseRelease(box, Qt::LeftButton, {}, pastEnd);
    QVERIFY(text->cursorPosition() > pressed + 20);
    QCOMPARE(selectionOf(box), std::pair(pressed, text->cursorPosition()));
    const QRect onScreen(box->mapToGlobal(shownArea(box).topLeft()), shownArea(box).size());
    // The character before the caret has to be in view, since that is the one the drag reached
    // last.
    QVERIFY(onScreen.contains(text->characterRect(text->cursorPosition() - 1)));
}

void TextBoxTest::readerShouldSetTheCaretAndSelection()
{
    platform::TextBox *box = window->Rev_Data;
    const QString received = QStringLiteral("0103020001B844").repeated(20);
    box->setText(received);
    QAccessibleTextInterface *text = textOf(box);
    const QRect onScreen(box->mapToGlobal(shownArea(box).topLeft()), shownArea(box).size());

    // Places 200 to 210 are out of view in a text of 280 characters, so selecting them has to
    // scroll the box as well.
    text->setSelection(0, 200, 210);
    QCOMPARE(selectionOf(box), std::pair(200, 210));
    QCOMPARE(box->selectedText(), received.mid(200, 10));
    QVERIFY(onScreen.contains(text->characterRect(209)));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    // The caret stands at the end of the range that was set and stays there when the selection
    // goes.
    QCOMPARE(text->cursorPosition(), 210);

    text->setCursorPosition(0);
    text->scrollToSubstring(250, 260);
    // Scrolling for the reader must leave the caret alone; only the view moves.
    QCOMPARE(text->cursorPosition(), 0);
    QVERIFY(onScreen.contains(text->characterRect(250)));
    QVERIFY(onScreen.contains(text->characterRect(259)));

    // A place inside a surrogate pair or a CR LF is the place before it.
    box->setText(QStringLiteral("a\U0001F600\r\nb"));
    // Place 2 is between the halves of the pair at 1 and 2, so the caret goes to 1. In the next
    // call 4 is between CR and LF, and the end goes back to 3.
    text->setCursorPosition(2);
    QCOMPARE(text->cursorPosition(), 1);
    text->setSelection(0, 0, 4);
    QCOMPARE(selectionOf(box), std::pair(0, 3));
}

void TextBoxTest::readerShouldHearEachWriteAsOneChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("removed");
    // The type is the event expected, or -1 for none. An append is heard at the old length, 8,
    // with the new digits only.
    QTest::newRow("append") << "01030800" << "append" << "00B844" << int(QAccessible::TextInserted) << 8 << "00B844"
                            << "";
    QTest::newRow("set an empty box") << "" << "set" << "0103" << int(QAccessible::TextInserted) << 0 << "0103" << "";
    // Replaced text is one update from 0 with both texts whole; the "01" they share is not left
    // out.
    QTest::newRow("set") << "0103" << "set" << "0110" << int(QAccessible::TextUpdated) << 0 << "0110" << "0103";
    QTest::newRow("clear") << "0103" << "clear" << "" << int(QAccessible::TextRemoved) << 0 << "" << "0103";
    QTest::newRow("clear an empty box") << "" << "clear" << "" << -1 << 0 << "" << "";
    // Writing what is already there changes nothing, so nothing is to be announced.
    QTest::newRow("set the same") << "0103" << "set" << "0103" << -1 << 0 << "" << "";
}

void TextBoxTest::readerShouldHearEachWriteAsOneChange()
{
    QFETCH(QString, before);
    QFETCH(QString, write);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, position);
    QFETCH(QString, inserted);
    QFETCH(QString, removed);
    platform::TextBox *box = window->Rev_Data;
    // Written before the reader exists, so that this first write is not among the changes heard.
    box->setText(before);
    ScreenReader reader;
    if (write == QLatin1String("append"))
        box->append(text);
    else if (write == QLatin1String("set"))
        box->setText(text);
    else
        box->clear();
    const QList<ScreenReader::Heard> changes = textChanges(reader, box);
    QCOMPARE(changes.size(), type < 0 ? 0 : 1);
    // With no change expected the list is empty, and first() below must not be reached.
    if (type < 0)
        return;
    QCOMPARE(int(changes.first().type), type);
    QCOMPARE(changes.first().position, position);
    QCOMPARE(changes.first().inserted, inserted);
    QCOMPARE(changes.first().removed, removed);
}

void TextBoxTest::readerShouldHearTheLogsEntriesAndItsEmptying()
{
    for (int i = 1; i <= 42; ++i)
        window->Add_Info(QStringLiteral("→收到数据：%1").arg(i), 0);
    // Kept before the next entry empties the log, to compare with the text reported as removed.
    const QString full = window->logText();
    ScreenReader reader;
    // Each entry is only its own text, however much the log holds; the
    // 43rd empties the log first.
    window->Add_Info(QStringLiteral("※格式说明：地址+功能"), 1);
    window->Add_Info(QStringLiteral("  对应数据：--01"), 0);
    const QList<ScreenReader::Heard> changes = textChanges(reader, window->Txt_Info);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes[0].type, QAccessible::TextRemoved);
    QCOMPARE(changes[0].removed, full);
    QCOMPARE(changes[1].type, QAccessible::TextInserted);
    QCOMPARE(changes[1].position, 0);
    // The 1 passed with this entry adds a blank line after it, and that break is part of the same
    // insertion.
    QCOMPARE(changes[1].inserted, QStringLiteral("※格式说明：地址+功能\r\n\r\n"));
    QCOMPARE(changes[2].type, QAccessible::TextInserted);
    // The second entry goes in right behind the first, so its position is the first one's length,
    // breaks included.
    QCOMPARE(changes[2].position, changes[1].inserted.size());
    QCOMPARE(changes[2].inserted, QStringLiteral("  对应数据：--01\r\n"));
}

void TextBoxTest::readerShouldHearCaretMovesAndSelections()
{
    platform::TextBox *box = window->Rev_Data;
    box->setText(QStringLiteral("01 10 00"));
    focus(box);
    ScreenReader reader;
    // Each call returns what was heard since the call before and then forgets it, so a check sees
    // the events of its own key press only. Text changes are passed over.
    const auto heard = [&] {
        QStringList said;
        for (const ScreenReader::Heard &h : reader.heard(box)) {
            if (h.type == QAccessible::TextCaretMoved)
                said << QStringLiteral("caret %1").arg(h.position);
            else if (h.type == QAccessible::TextSelectionChanged)
                said << QStringLiteral("selection %1-%2").arg(h.selectionStart).arg(h.selectionEnd);
        }
        reader.clear();
        return said;
    };
    press(QStringLiteral("Right"));
    QCOMPARE(heard(), QStringList{"caret 1"});
    press(QStringLiteral("Ctrl+Shift+Right"));
    // The selection is announced before the caret, and from the anchor at 1, where Shift was first
    // held.
    QCOMPARE(heard(), (QStringList{"selection 1-3", "caret 3"}));
    press(QStringLiteral("Shift+End"));
    QCOMPARE(heard(), (QStringList{"selection 1-8", "caret 8"}));
    press(QStringLiteral("Left"));
    // The end of a selection is heard as an empty one at the caret's new place.
    QCOMPARE(heard(), (QStringList{"selection 1-1", "caret 1"}));
    press(QStringLiteral("Home"));
    QCOMPARE(heard(), QStringList{"caret 0"});
    press(QStringLiteral("Home"));
    // The caret is already at 0, so there is no move to report.
    QCOMPARE(heard(), QStringList{});
    // A write by the program takes the caret home, and says so.
    press(QStringLiteral("End"));
    // Drops the event of the End key, so that the next check hears the write alone.
    heard();
    box->append(QStringLiteral(" 1A"));
    QCOMPARE(heard(), QStringList{"caret 0"});
}

void TextBoxTest::noReaderShouldMeanNoEvent()
{
    // Nothing may be listening here, or the writes would raise events and the count would mean
    // nothing. Readers of earlier tests have to be gone.
    QVERIFY(!QAccessible::isActive());
    // Never shown: showing a widget looks its interface up, and from then on
    // Qt answers from its cache.
    platform::TextBox box;
    box.resize(200, 21);
    boxLookups = 0;
    QAccessible::installFactory(countBoxLookups);
    box.setText(QStringLiteral("0103"));
    box.append(QStringLiteral("0A5A"));
    box.setCursorPosition(2);
    box.setSelection(0, 4);
    box.clear();
    // Taken before the query below, which adds a look-up of its own.
    const int lookupsByWrites = boxLookups;
    // Shows that the counter works: without one counted look-up here, the 0 for the writes could
    // mean that the factory was never asked.
    QAccessible::queryAccessibleInterface(&box);
    const int lookupsByQuery = boxLookups;
    // Removed before the comparisons, because a failing one returns at once and would leave the
    // factory installed.
    QAccessible::removeFactory(countBoxLookups);
    QCOMPARE(lookupsByWrites, 0);
    QCOMPARE(lookupsByQuery, 1);
}

ALARM_TEST_MAIN(TextBoxTest)
#include "tst_textbox.moc"
