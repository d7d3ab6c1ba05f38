/*
 * Checks a freshly built and shown main window against the design table, then works its controls
 * as an operator would. The table tests walk Design::controls(), find the widgets by name through
 * window->control(), and compare parents, overlaps, tab order, cursors and fonts. The remaining
 * tests send mouse clicks, keys, values and focus changes, and read the result from the text
 * boxes. Each test gets its own window from init, so values changed by one do not reach the next.
 */
#include "ConsoleFixture.h"

#include "console/Design.h"
#include "console/frm_main.h"
#include "controls/container/XPContainer.h"
#include "platform/text/TextBox.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>

#include <memory>
#include <set>

namespace {

void clickArrow(QScrollBar *bar, QStyle::SubControl arrow)
{
    // QScrollBar keeps its own option filling protected, so the option is built by hand. The style
    // places the arrows from these values, and the click lands in the middle of the wanted one,
    // giving a single step.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

QRect designRect(const Design::Control &c)
{
    // The rectangle is relative to the control's parent, so two of them can be compared only when
    // the parents are the same.
    return {Design::px(c.left), Design::px(c.top), Design::px(c.width), Design::px(c.height)};
}

bool isHandKind(Design::Kind kind)
{
    using K = Design::Kind;
    // The kinds an operator works with the mouse. A new kind of that sort must be added here, or
    // the cursor test will demand that it has no hand.
    return kind == K::Button || kind == K::Option || kind == K::CheckBox || kind == K::DropList ||
           kind == K::EditList || kind == K::VScroll;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shouldStartWithTheDesignedState();
    void shouldFillThePortListsInOrder();
    void shouldLoadThePanelsFromTheStoredDesign();
    void shouldBeAFixedWindowOfTheDesignedSize();
    void shouldKeepEveryControlInsideItsContainer();
    void shouldOverlapOnlyWhereTheDesignStacksControls();
    void shouldLayTheTestPanelExactlyOverVariantAndPortPanels();
    void shouldPlaceControlsAtTheirDesignedPlaces_data();
    void shouldPlaceControlsAtTheirDesignedPlaces();
    void shouldVisitControlsInTheDesignedTabOrder();
    void shouldShowTheHandCursorOnOperatorControlsOnly();
    void shouldRenderEveryChineseCaption();
    void shouldGiveTheDesignedFonts();
    void textBoxesShouldBeReadOnly();
    void receiveBoxShouldShowTheStartOfAllItHolds();
    void centredBoxesShouldCentreTheirText();

    void addressBarShouldStepByOneWithinItsRange();
    void secondAddressBarShouldWriteItsFirstValue();
    void idBarShouldWriteOnlyItsOwnBox();
    void choosingAListEntryShouldWriteItsPosition();
    void leavingAListWithoutChoosingShouldWriteZeroMinusOne();

    void exitButtonShouldEndTheProgram();

private:
    // Built in init and reset in cleanup, which Qt Test also runs after a failed test.
    std::unique_ptr<frm_main> window;
};

void MainWindowTest::init()
{
    window = std::make_unique<frm_main>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void MainWindowTest::cleanup()
{
    window.reset();
}

void MainWindowTest::shouldStartWithTheDesignedState()
{
    // Picture 3 is the one shown because option 3 is the one checked; the two must agree at the
    // start.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(window->Img_Pic[static_cast<std::size_t>(i)]->isVisible(), i == 3);
    QVERIFY(window->Opt_Pro[3]->isChecked());
    QVERIFY(window->Txt_Opt[3]->isChecked());
    QVERIFY(window->Check_Mark->isChecked());
    QCOMPARE(window->Combo_CKH->currentText(), QStringLiteral("COM1"));
    QCOMPARE(window->Combo_BTL->currentText(), QStringLiteral("9600"));
    QCOMPARE(window->Combo_SJW->currentText(), QStringLiteral("8"));
    QCOMPARE(window->Combo_TZW->currentText(), QStringLiteral("1"));
    QCOMPARE(window->Txt_Adr_01->text(), QStringLiteral("001"));
    QCOMPARE(window->Txt_Adr_02->text(), QStringLiteral("002"));
    // Both bars start at 1 although the second box shows 002. The boxes hold their designed text
    // until a bar first changes.
    QCOMPARE(window->VScroll_01->value(), 1);
    QCOMPARE(window->VScroll_02->value(), 1);
    // The ID boxes and bars are numbered from 1, so index 0 is left out.
    for (int k = 1; k <= 15; ++k) {
        QCOMPARE(window->Txt_ID[static_cast<std::size_t>(k)]->text(), QStringLiteral("1"));
        QCOMPARE(window->VS_ID[static_cast<std::size_t>(k)]->value(), 1);
    }
    const QStringList data{"00", "00", "00", "01"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(window->TXT_New1[static_cast<std::size_t>(i)]->text(), data[i]);

    // An editable list can show text that is not among its entries; here it shows "Combo1" with no
    // entries at all.
    QCOMPARE(window->Comb_New1[0]->count(), 0);
    QCOMPARE(window->Comb_New1[0]->currentText(), QStringLiteral("Combo1"));
    const QStringList shown{"无声", "重复", "曲目1"};
    const int counts[] = {9, 9, 8};
    for (int i = 1; i <= 3; ++i) {
        QComboBox *list = window->Comb_New1[static_cast<std::size_t>(i)];
        QCOMPARE(list->currentText(), shown[i - 1]);
        QCOMPARE(list->count(), counts[i - 1]);
        // The shown text is edit text, not a choice. This -1 is what the test for leaving a list
        // without choosing depends on.
        QCOMPARE(list->currentIndex(), -1);
    }
    QCOMPARE(window->Comb_New1[1]->itemText(8), QStringLiteral("音量8"));
    QCOMPARE(window->Comb_New1[2]->itemText(8), QStringLiteral("八次"));

    QVERIFY(window->Txt_Info->text().isEmpty());
    QVERIFY(window->Txt_Send->text().isEmpty());
    QVERIFY(window->Rev_Data->text().isEmpty());
    QVERIFY(!window->Frm_Test->isVisible());
    QVERIFY(window->Frm_Pro->isVisible());
}

void MainWindowTest::shouldFillThePortListsInOrder()
{
    QCOMPARE(window->Combo_CKH->count(), 128);
    // Entry n - 1 is COMn, so the position in the list plus one is the port number.
    for (int n = 1; n <= 128; ++n)
        QCOMPARE(window->Combo_CKH->itemText(n - 1), QStringLiteral("COM%1").arg(n));
    const QStringList bauds{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    QCOMPARE(window->Combo_BTL->count(), bauds.size());
    for (int i = 0; i < bauds.size(); ++i)
        QCOMPARE(window->Combo_BTL->itemText(i), bauds[i]);
    QCOMPARE(window->Combo_SJW->count(), 1);
    QCOMPARE(window->Combo_TZW->count(), 1);
    // The port lists accept only their entries, while the Comb_New1 lists take free text, which
    // their starting captions need.
    for (QComboBox *list : {window->Combo_CKH, window->Combo_BTL, window->Combo_SJW, window->Combo_TZW})
        QVERIFY2(!list->isEditable(), qPrintable(list->objectName()));
    for (QComboBox *list : window->Comb_New1)
        QVERIFY2(list->isEditable(), qPrintable(list->objectName()));
}

void MainWindowTest::shouldLoadThePanelsFromTheStoredDesign()
{
    QCOMPARE(window->Frm_Pro->Caption(), QStringLiteral("产品选择"));
    QCOMPARE(window->Frm_ComSet->Caption(), QStringLiteral("串口参数通信设置"));
    QCOMPARE(window->XPContainer1->Caption(), QStringLiteral("数据通信"));
    QCOMPARE(window->Frm_Info->Caption(), QStringLiteral("操作提示"));
    QCOMPARE(window->Frm_Test->Caption(), QStringLiteral("指令测试发送(通讯协议2.0)"));
}

void MainWindowTest::shouldBeAFixedWindowOfTheDesignedSize()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Korvane3.2"));
    QCOMPARE(window->size(), QSize(930, 585));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!window->windowIcon().isNull());
    const QRect screen = window->screen()->availableGeometry();
    // The frame, not the client area, is centred. QRect::center() works in whole pixels, so a few
    // pixels of difference are allowed.
    QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 3);
    QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 3);
}

void MainWindowTest::shouldKeepEveryControlInsideItsContainer()
{
    for (const Design::Control &c : Design::controls()) {
        QWidget *w = window->control(c.name);
        // Checked first, because the lines below use the widget.
        QVERIFY2(w, qPrintable(c.name));
        // An empty parent name means the window itself. Geometry is relative to the parent, so it
        // is held against the container's rect, which starts at 0, 0.
        QWidget *container = c.parent.isEmpty() ? window.get() : window->control(c.parent);
        QCOMPARE(w->parentWidget(), container);
        QVERIFY2(container->rect().contains(w->geometry()), qPrintable(c.name));
    }
}

void MainWindowTest::shouldOverlapOnlyWhereTheDesignStacksControls()
{
    // Stacked on purpose: the photographs, the two buttons that share a place,
    // the test panel over the variant and port panels, and the port labels
    // whose boxes reach under their lists. Rounding twips to pixels leaves a
    // few one-pixel seams between neighbours.
    const auto allowed = [](const QString &a, const QString &b) {
        // Matches the two names in either order and by their beginnings, so "Img_Pic" covers the
        // whole array of pictures. The names reach this test in table order, which need not be the
        // order written below.
        const auto pair = [&](const QString &x, const QString &y) {
            return (a.startsWith(x) && b.startsWith(y)) || (a.startsWith(y) && b.startsWith(x));
        };
        return pair("Img_Pic", "Img_Pic") || pair("V2_Cmd(7)", "V2_Cmd(9)") || pair("Frm_Test", "Frm_Pro") ||
               pair("Frm_Test", "Frm_ComSet") || pair("Label9", "Combo_CKH") || pair("Label10", "Combo_BTL") || pair("Label11", "Combo_SJW") ||
               pair("Label12", "Combo_TZW");
    };
    const auto &table = Design::controls();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a control with itself.
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const Design::Control &a = table[i], &b = table[j];
            // Places under different parents are measured from different origins, so their
            // rectangles say nothing about overlap.
            if (a.parent != b.parent)
                continue;
            const QRect overlap = designRect(a).intersected(designRect(b));
            if (overlap.isEmpty() || allowed(a.name, b.name))
                continue;
            // A seam is one pixel in at least one direction: an overlap of 1 by 33 passes, one of
            // 2 by 2 fails.
            QVERIFY2(overlap.width() <= 1 || overlap.height() <= 1,
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(a.name, b.name)));
        }
    }
}

void MainWindowTest::shouldLayTheTestPanelExactlyOverVariantAndPortPanels()
{
    // The union is the smallest rectangle that holds both panels, so moving or resizing either one
    // means changing Frm_Test too.
    const QRect over = window->Frm_Pro->geometry().united(window->Frm_ComSet->geometry());
    QCOMPARE(window->Frm_Test->geometry(), over);
    // In front of both.
    const QObjectList &siblings = window->children();
    // Qt paints sibling widgets in the order of the child list, so a higher index lies in front.
    // Creating the panels in another order would put Frm_Test behind them.
    QVERIFY(siblings.indexOf(window->Frm_Test) > siblings.indexOf(window->Frm_Pro));
    QVERIFY(siblings.indexOf(window->Frm_Test) > siblings.indexOf(window->Frm_ComSet));
}

void MainWindowTest::shouldPlaceControlsAtTheirDesignedPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Places are in pixels, relative to the control's own container and not to the window.
    QTest::newRow("Frm_Info") << "Frm_Info" << QRect(8, 8, 417, 569);
    QTest::newRow("Txt_Info") << "Txt_Info" << QRect(8, 32, 401, 529);
    QTest::newRow("Com_Open") << "Com_Open" << QRect(128, 104, 89, 33);
    QTest::newRow("Txt_ID(15)") << "Txt_ID(15)" << QRect(352, 24, 21, 25);
    QTest::newRow("VS_ID(1)") << "VS_ID(1)" << QRect(16, 48, 21, 33);
    QTest::newRow("Txt_Opt(7)") << "Txt_Opt(7)" << QRect(400, 16, 57, 17);
    QTest::newRow("Cmd_NEW1(0)") << "Cmd_NEW1(0)" << QRect(392, 96, 73, 33);
    // Two pictures of the array are listed to show that they share one place; only visibility
    // decides which is seen.
    QTest::newRow("Img_Pic(0)") << "Img_Pic(0)" << QRect(16, 56, 133, 133);
    QTest::newRow("Img_Pic(5)") << "Img_Pic(5)" << QRect(16, 56, 133, 133);
}

void MainWindowTest::shouldPlaceControlsAtTheirDesignedPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QCOMPARE(window->control(name)->geometry(), place);
}

void MainWindowTest::shouldVisitControlsInTheDesignedTabOrder()
{
    std::set<int> tabs;
    std::vector<std::pair<int, QWidget *>> focusable;
    for (const Design::Control &c : Design::controls()) {
        if (c.tab == Design::NoTab)
            continue;
        // insert() reports false for a number already in the set. With a tab number used twice,
        // the order after sorting would be undefined.
        QVERIFY2(tabs.insert(c.tab).second, qPrintable(QStringLiteral("tab %1 given twice").arg(c.tab)));
        QWidget *w = window->control(c.name);
        // Only the checked option of a group takes the Tab key, but all stay in the chain.
        if (w->focusPolicy() != Qt::NoFocus)
            focusable.emplace_back(c.tab, w);
    }
    // The table need not be in tab order, so the controls are sorted before neighbours are
    // compared.
    std::sort(focusable.begin(), focusable.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::set<QWidget *> designed;
    for (const auto &f : focusable)
        designed.insert(f.second);
    // The chain also holds the inner parts of composite widgets; skip those.
    const auto nextDesigned = [&designed](QWidget *w) {
        // The focus chain is a ring and the starting widget is itself in the set, so the loop ends
        // at the latest when it comes back round.
        do
            w = w->nextInFocusChain();
        while (!designed.contains(w));
        return w;
    };
    // Hidden controls are compared here too, since the chain holds them whether they are shown or
    // not.
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QVERIFY2(nextDesigned(focusable[i - 1].second) == focusable[i].second,
                 qPrintable(focusable[i - 1].second->objectName() + " -> " +
                            nextDesigned(focusable[i - 1].second)->objectName()));

    // The Tab key goes round the shown controls in that order, stopping at
    // the checked option of each group.
    std::vector<QWidget *> stops;
    for (const auto &[tab, w] : focusable) {
        const auto *option = qobject_cast<QRadioButton *>(w);
        // The cast gives null for anything but a radio button, so other controls need only be
        // visible. Unchecked options are left out, as Tab passes over them.
        if (w->isVisible() && (!option || option->isChecked()))
            stops.push_back(w);
    }
    QCOMPARE(stops.size(), std::size_t(10));
    window->activateWindow();
    // Focus takes effect only in the active window, so the test waits for that before it sends
    // keys.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Starting from the last stop makes the first Tab wrap round, so the loop can expect the stops
    // from the first one on.
    stops.back()->setFocus();
    for (QWidget *expected : stops) {
        // The key goes to the window, which passes it to whichever widget has the focus, as a real
        // key press would.
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable(expected->objectName() + " expected, not " + QApplication::focusWidget()->objectName()));
    }
}

void MainWindowTest::shouldShowTheHandCursorOnOperatorControlsOnly()
{
    int hands = 0;
    for (const Design::Control &c : Design::controls()) {
        const QCursor cursor = window->control(c.name)->cursor();
        // The hand is a picture cursor and is recognised by its hot spot. cursor() falls back to
        // the parent's cursor, so a hand set on a container would also turn up on its labels and
        // fail here.
        const bool hand = cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(13, 9);
        QVERIFY2(hand == isHandKind(c.kind), qPrintable(c.name));
        hands += hand;
    }
    // Guards the table itself: if operator controls were lost from it, the loop would still pass.
    // Adding such a control changes this number.
    QCOMPARE(hands, 64);
}

void MainWindowTest::shouldRenderEveryChineseCaption()
{
    for (const Design::Control &c : Design::controls()) {
        const QWidget *w = window->control(c.name);
        // A raw font is one physical font without fallback, so a character that Qt would borrow
        // from another font fails here.
        const QRawFont raw = QRawFont::fromFont(w->font());
        for (const QChar ch : c.caption)
            QVERIFY2(raw.supportsCharacter(ch), qPrintable(QStringLiteral("%1 in %2").arg(ch).arg(c.name)));
    }
    // QFontInfo tells the family really in use, which can differ from the one asked for when that
    // font is not installed.
    QVERIFY(QFontInfo(window->Label3[0]->font()).family().contains(QStringLiteral("Sungti")));
}

void MainWindowTest::shouldGiveTheDesignedFonts()
{
    QCOMPARE(window->Label3[1]->font().pointSizeF(), 9.0);
    QCOMPARE(window->Label3[1]->font().weight(), QFont::Bold);
    // Sizes such as 10.5 and 14.25 are read with pointSizeF(), because pointSize() gives whole
    // numbers only.
    QCOMPARE(window->Combo_CKH->font().pointSizeF(), 10.5);
    QCOMPARE(window->Txt_Adr_01->font().pointSizeF(), 12.0);
    QCOMPARE(window->Txt_Adr_01->font().weight(), QFont::Bold);
    QCOMPARE(window->TXT_New1[2]->font().pointSizeF(), 14.25);
    QCOMPARE(window->Txt_Adr_01->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(window->Txt_Adr_01->palette().color(QPalette::Base), QColor(255, 255, 192));
    QCOMPARE(window->Txt_Send->palette().color(QPalette::Base), QColor(192, 255, 255));
    QCOMPARE(window->Frame4[1]->palette().color(QPalette::Window), QColor(128, 255, 255));
    QCOMPARE(window->Opt_Pro[0]->palette().color(QPalette::Window), QColor(239, 244, 252));
    QCOMPARE(window->Check_Mark->palette().color(QPalette::Window), QColor(255, 224, 192));
}

void MainWindowTest::textBoxesShouldBeReadOnly()
{
    // Puts text in the log, so that Backspace and Delete would have something to remove.
    window->Add_Info(QStringLiteral("abc"), 0);
    const QList<platform::TextBox *> boxes = window->findChildren<platform::TextBox *>();
    // Comes to 24. A text box added to or taken from the window changes the sum, and this check
    // makes sure the loop reaches them all.
    QCOMPARE(boxes.size(), 2 + 2 + 15 + 4 + 1);
    for (platform::TextBox *box : boxes) {
        const QString before = box->text();
        QTest::keyClicks(box, QStringLiteral("xyz"));
        for (int key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(box->text() == before, qPrintable(box->objectName()));
    }
    QVERIFY(window->Txt_Info->isMultiLine());
}

void MainWindowTest::receiveBoxShouldShowTheStartOfAllItHolds()
{
    // A long session looks like its first bytes, and all of it is kept and copied.
    const QString start = QStringLiteral("0103000000010A5AA5C3D1").repeated(5); // more than the box shows
    window->Rev_Data->setText(start);
    const QImage shortBox = window->Rev_Data->grab().toImage();
    QString session = start;
    // Whole pieces are added until the limit is passed, which ends at 460020 characters. The
    // session begins with the same 110 characters, so the visible part must be the same.
    while (session.size() < 460000)
        session += QStringLiteral("0103000000010A5AA5C3D1");
    window->Rev_Data->setText(session);
    // Compares the whole picture, so a box scrolled to its end, or any mark that depends on the
    // length, would show as a difference.
    QCOMPARE(window->Rev_Data->grab().toImage(), shortBox);

    QGuiApplication::clipboard()->clear();
    // Select all and copy must reach the text beyond the visible part as well.
    QTest::keyClick(window->Rev_Data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->Rev_Data, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), session);
}

void MainWindowTest::centredBoxesShouldCentreTheirText()
{
    for (platform::TextBox *box : {window->Txt_Adr_01, window->Txt_ID[7], window->TXT_New1[3]}) {
        const QImage picture = box->grab().toImage();
        const QRgb base = box->palette().color(QPalette::Base).rgb();
        const QRect inside = box->rect().adjusted(3, 3, -3, -3); // clear of the panel's frame
        // Starts with left beyond right, so a box without ink is caught by the check after the
        // loop instead of counting as centred.
        int left = picture.width(), right = -1;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(picture.pixel(x, y)) < qGray(base) - 48) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right >= left, qPrintable(box->objectName()));
        // Counts the columns free on either side. In a box 21 wide with ink in columns 7 to 12,
        // the rooms are 7 and 8, which passes.
        const int leftRoom = left, rightRoom = picture.width() - 1 - right;
        QVERIFY2(std::abs(leftRoom - rightRoom) <= 2,
                 qPrintable(QStringLiteral("%1: %2 | %3").arg(box->objectName()).arg(leftRoom).arg(rightRoom)));
    }
}

void MainWindowTest::addressBarShouldStepByOneWithinItsRange()
{
    // A text no bar could produce shows whether the box was written. At the lower end the value
    // stays 1, nothing changes, and the marker must survive.
    window->Txt_Adr_01->setText(QStringLiteral("marker"));
    clickArrow(window->VScroll_01, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(window->VScroll_01->value(), 1);
    QCOMPARE(window->Txt_Adr_01->text(), QStringLiteral("marker"));

    clickArrow(window->VScroll_01, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(window->VScroll_01->value(), 2);
    // The address is padded to three digits, so 2 becomes 002.
    QCOMPARE(window->Txt_Adr_01->text(), QStringLiteral("002"));

    window->VScroll_01->setValue(254);
    QCOMPARE(window->Txt_Adr_01->text(), QStringLiteral("254"));
    // At the upper end, 254, the arrow has no effect; the step down that follows shows that the
    // bar still works.
    clickArrow(window->VScroll_01, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(window->VScroll_01->value(), 254);
    clickArrow(window->VScroll_01, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(window->Txt_Adr_01->text(), QStringLiteral("253"));
}

void MainWindowTest::secondAddressBarShouldWriteItsFirstValue()
{
    // The box already starts with 002, the very text the step must write. Without the marker the
    // test would pass even if nothing were written.
    window->Txt_Adr_02->setText(QStringLiteral("marker"));
    clickArrow(window->VScroll_02, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(window->Txt_Adr_02->text(), QStringLiteral("002"));
}

void MainWindowTest::idBarShouldWriteOnlyItsOwnBox()
{
    // The bar starts at 1 and can go down to 0. Its number is written without padding, unlike an
    // address.
    clickArrow(window->VS_ID[7], QStyle::SC_ScrollBarSubLine);
    for (int k = 1; k <= 15; ++k)
        QCOMPARE(window->Txt_ID[static_cast<std::size_t>(k)]->text(), QString(k == 7 ? "0" : "1"));
    window->VS_ID[7]->setValue(9);
    QCOMPARE(window->Txt_ID[7]->text(), QStringLiteral("9"));
}

void MainWindowTest::choosingAListEntryShouldWriteItsPosition()
{
    // Entry 8 is the ninth in the list, and its position, not its text, is written with two digits
    // as 08.
    ConsoleFixture::chooseEntry(window->Comb_New1[2], 8);
    QCOMPARE(window->Comb_New1[2]->currentText(), QStringLiteral("八次"));
    QCOMPARE(window->TXT_New1[2]->text(), QStringLiteral("08"));
    // TXT_New1[3] starts as 01, so 00 proves that position 0 is written as well.
    ConsoleFixture::chooseEntry(window->Comb_New1[3], 0);
    QCOMPARE(window->TXT_New1[3]->text(), QStringLiteral("00"));
}

void MainWindowTest::leavingAListWithoutChoosingShouldWriteZeroMinusOne()
{
    // The window must be active, or the list would neither gain nor lose the focus.
    QApplication::setActiveWindow(window.get());
    window->Comb_New1[1]->setFocus();
    QTRY_VERIFY(window->Comb_New1[1]->hasFocus());
    // Entering the list writes nothing yet; the starting 00 is still there.
    QCOMPARE(window->TXT_New1[1]->text(), QStringLiteral("00"));
    window->Txt_Send->setFocus();
    // With nothing chosen the position is -1, and a zero is put in front of it, giving "0-1". The
    // neighbouring box must keep its 00.
    QTRY_COMPARE(window->TXT_New1[1]->text(), QStringLiteral("0-1"));
    QCOMPARE(window->TXT_New1[2]->text(), QStringLiteral("00"));
}

void MainWindowTest::exitButtonShouldEndTheProgram()
{
    // The click waits for the event loop started by exec(). Made earlier, its request to quit
    // would find no loop running and be lost.
    QTimer::singleShot(0, window->Command1, [this] { QTest::mouseClick(window->Command1, Qt::LeftButton); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the button does not end the program, the loop stops after five seconds with 99, so the
    // comparison with 0 fails instead of the test hanging.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

ALARM_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
