#include "console/frm_main.h"

#include "console/Design.h"
#include "console/Pro_Pub.h"
#include "console/Variants.h"
#include "controls/container/XPContainer.h"
#include "platform/cursor/CursorFile.h"
#include "platform/hosting/StoredForm.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace {

// Gives the application's own font for Default, and otherwise one fixed family in the size and
// weight that the enumerator names.
QFont designFont(Design::Font font)
{
    QFont f(QStringLiteral("宋体"));
    switch (font) {
    case Design::Font::Default: return QApplication::font();
    case Design::Font::Bold9: f.setPointSizeF(9); f.setWeight(QFont::Bold); break;
    case Design::Font::Regular10_5: f.setPointSizeF(10.5); break;
    case Design::Font::Bold12: f.setPointSizeF(12); f.setWeight(QFont::Bold); break;
    case Design::Font::Bold14_25: f.setPointSizeF(14.25); f.setWeight(QFont::Bold); break;
    }
    return f;
}

// Changes only the colours that the design sets. With neither set it returns before touching the
// palette, so the widget goes on inheriting its parent's colours.
void setColours(QWidget *w, const Design::Control &c)
{
    if (c.background == Design::NoColour && c.foreground == Design::NoColour)
        return;
    QPalette p = w->palette();
    if (c.background != Design::NoColour) {
        // fromRgb ignores the alpha bits, so the stored colour is always opaque.
        const QColor back = QColor::fromRgb(static_cast<QRgb>(c.background));
        // Three roles get the same colour because widgets paint from different ones: labels and
        // frames from Window, buttons from Button, edit fields from Base.
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Button, back);
        p.setColor(QPalette::Base, back);
        // A plain label does not paint its background unless this is on.
        w->setAutoFillBackground(true);
    }
    if (c.foreground != Design::NoColour) {
        const QColor fore = QColor::fromRgb(static_cast<QRgb>(c.foreground));
        p.setColor(QPalette::Text, fore);
        p.setColor(QPalette::WindowText, fore);
    }
    w->setPalette(p);
}

// The cursor is loaded once, on the first call, and then shared. A function static rather than a
// global, because a QCursor needs the application object to exist first.
const QCursor &handCursor()
{
    static const QCursor hand = platform::CursorFile::load(QStringLiteral(":/console/hand.cur"));
    return hand;
}

// "Opt_Pro(3)" -> 3
int arrayIndex(const QString &name)
{
    // For "Opt_Pro(3)" the bracket is at 7 and the size is 10, so mid(8, 1) gives "3"; "VS_ID(12)"
    // gives mid(6, 2), which is "12".
    const qsizetype open = name.indexOf(u'(');
    return name.mid(open + 1, name.size() - open - 2).toInt();
}

// Neither the cast nor the index is checked: the design must give each element the widget kind of
// its array, and an index below N.
template <typename T, std::size_t N>
void bind(std::array<T *, N> &array, const QString &name, QWidget *w)
{
    array[static_cast<std::size_t>(arrayIndex(name))] = static_cast<T *>(w);
}

} // namespace

frm_main::frm_main(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Korvane3.2"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Design::px(Design::ClientWidth), Design::px(Design::ClientHeight));
    setWindowIcon(QIcon(QStringLiteral(":/console/icon.ico")));

    MSComm = new serial::SerialControl(this);
    buildControls();
    loadStoredDesign();
    nameTextBoxes();
    connectHandlers();
    Form_Load();
}

// Qt deletes the child widgets in the QWidget destructor, after this class's own members are gone,
// so the focus signal and the event filter on Frm_Test are cut here first.
frm_main::~frm_main()
{
    // Focus moves while the children are destroyed; the lists are gone by then.
    disconnect(m_focusWatch);
    Frm_Test->removeEventFilter(this);
}

// Creates the widgets in table order, then the tab chain, the member pointers and the pictures.
// Siblings made later lie on top of earlier ones, so the table's order also decides what covers
// what.
void frm_main::buildControls()
{
    std::vector<std::pair<int, QWidget *>> tabOrder;
    for (const Design::Control &c : Design::controls()) {
        // A parent must come before its children in the table; at() throws if it has not been
        // built yet.
        QWidget *parent = c.parent.isEmpty() ? this : m_controls.at(c.parent);
        QWidget *w = nullptr;
        bool hand = false;
        switch (c.kind) {
        case Design::Kind::Panel: w = new XPContainer(parent); break;
        case Design::Kind::Label: {
            auto *label = new QLabel(c.caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            w = label;
            break;
        }
        case Design::Kind::Option: {
            auto *option = new QRadioButton(c.caption, parent);
            option->setChecked(c.checked);
            w = option;
            hand = true;
            break;
        }
        case Design::Kind::Picture: {
            auto *picture = new QLabel(parent);
            // The photograph is stretched to the designed size of the label, whatever its own
            // size.
            picture->setScaledContents(true);
            w = picture;
            break;
        }
        case Design::Kind::DropList:
        case Design::Kind::EditList: {
            auto *list = new QComboBox(parent);
            if (c.kind == Design::Kind::EditList) {
                // This comes first: a list has no line edit, and lineEdit() returns null, until it
                // is editable.
                list->setEditable(true);
                // Pressing Enter must not add the typed text as a new entry, since an entry's
                // position is the value that gets sent.
                list->setInsertPolicy(QComboBox::NoInsert);
                list->setEditText(c.caption);
                // Typing offers no entry: only the operator's choice picks one.
                list->setCompleter(nullptr);
                list->lineEdit()->setCursor(handCursor());
                // Leaving the list must not choose the entry that its text
                // happens to match: only the operator's choice counts.
                QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
            }
            w = list;
            hand = true;
            break;
        }
        case Design::Kind::Button: w = new QPushButton(c.caption, parent); hand = true; break;
        case Design::Kind::TextBox:
        case Design::Kind::LogBox: {
            auto *box = new platform::TextBox(parent);
            box->setMultiLine(c.kind == Design::Kind::LogBox);
            box->setText(c.caption);
            if (c.centred)
                box->setAlignment(Qt::AlignHCenter);
            w = box;
            break;
        }
        case Design::Kind::Frame: w = new QGroupBox(c.caption, parent); break;
        case Design::Kind::CheckBox: {
            auto *check = new QCheckBox(c.caption, parent);
            check->setChecked(c.checked);
            w = check;
            hand = true;
            break;
        }
        case Design::Kind::VScroll: {
            auto *bar = new QScrollBar(Qt::Vertical, parent);
            // The range goes first because setValue clamps to it; a new bar allows only 0 to 99.
            bar->setRange(c.minimum, c.maximum);
            bar->setValue(c.value);
            bar->setSingleStep(1);
            bar->setPageStep(1);
            // Scroll bars refuse focus by default, and the tab order test below would then leave
            // them out.
            bar->setFocusPolicy(Qt::StrongFocus);
            w = bar;
            hand = true;
            break;
        }
        }
        w->setObjectName(c.name);
        // Positions are relative to the parent, as the design stores them.
        w->setGeometry(Design::px(c.left), Design::px(c.top), Design::px(c.width), Design::px(c.height));
        if (c.font != Design::Font::Default)
            w->setFont(designFont(c.font));
        setColours(w, c);
        if (hand)
            w->setCursor(handCursor());
        if (c.hidden)
            w->hide();
        // Widgets that cannot take focus, such as labels, stay out of the chain even when the
        // design gives them a tab number.
        if (c.tab != Design::NoTab && w->focusPolicy() != Qt::NoFocus)
            tabOrder.emplace_back(c.tab, w);
        m_controls.emplace(c.name, w);
    }

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // setTabOrder links one pair at a time, so the pairs must be set from front to back: a to b,
    // then b to c.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    // Kept for coverPanels, which looks here for the first usable control of the test panel.
    for (const auto &[tab, w] : tabOrder)
        m_tabOrder.push_back(w);

    // at() throws for a name that the design lacks, so a missing single control shows up at start
    // and not as a null pointer later. The casts below are unchecked and rely on the design's
    // kinds.
    const auto get = [this](const char *name) { return m_controls.at(QString::fromLatin1(name)); };
    Frm_Pro = static_cast<XPContainer *>(get("Frm_Pro"));
    Frm_ComSet = static_cast<XPContainer *>(get("Frm_ComSet"));
    XPContainer1 = static_cast<XPContainer *>(get("XPContainer1"));
    Frm_Info = static_cast<XPContainer *>(get("Frm_Info"));
    Frm_Test = static_cast<XPContainer *>(get("Frm_Test"));
    Label9 = static_cast<QLabel *>(get("Label9"));
    Label10 = static_cast<QLabel *>(get("Label10"));
    Label11 = static_cast<QLabel *>(get("Label11"));
    Label12 = static_cast<QLabel *>(get("Label12"));
    Combo_CKH = static_cast<QComboBox *>(get("Combo_CKH"));
    Combo_BTL = static_cast<QComboBox *>(get("Combo_BTL"));
    Combo_SJW = static_cast<QComboBox *>(get("Combo_SJW"));
    Combo_TZW = static_cast<QComboBox *>(get("Combo_TZW"));
    Com_Open = static_cast<QPushButton *>(get("Com_Open"));
    Command1 = static_cast<QPushButton *>(get("Command1"));
    Label1 = static_cast<QLabel *>(get("Label1"));
    Label2 = static_cast<QLabel *>(get("Label2"));
    Txt_Send = static_cast<platform::TextBox *>(get("Txt_Send"));
    Rev_Data = static_cast<platform::TextBox *>(get("Rev_Data"));
    Txt_Info = static_cast<platform::TextBox *>(get("Txt_Info"));
    Frame1 = static_cast<QGroupBox *>(get("Frame1"));
    Frame2 = static_cast<QGroupBox *>(get("Frame2"));
    Frame3 = static_cast<QGroupBox *>(get("Frame3"));
    Frm_Para = static_cast<QGroupBox *>(get("Frm_Para"));
    Frm_Opration = static_cast<QGroupBox *>(get("Frm_Opration"));
    Frm_COM21 = static_cast<QGroupBox *>(get("Frm_COM21"));
    Check_Mark = static_cast<QCheckBox *>(get("Check_Mark"));
    Com_Close = static_cast<QPushButton *>(get("Com_Close"));
    Txt_Adr_01 = static_cast<platform::TextBox *>(get("Txt_Adr_01"));
    Txt_Adr_02 = static_cast<platform::TextBox *>(get("Txt_Adr_02"));
    VScroll_01 = static_cast<QScrollBar *>(get("VScroll_01"));
    VScroll_02 = static_cast<QScrollBar *>(get("VScroll_02"));
    for (const auto &[name, w] : m_controls) {
        // section returns the whole name when there is no bracket, which is how single controls
        // are told apart and skipped. "Img_Pic(4)" gives "Img_Pic".
        const QString array = name.section(u'(', 0, 0);
        if (array == name)
            continue;
        if (array == QLatin1String("Label3")) bind(Label3, name, w);
        else if (array == QLatin1String("Opt_Pro")) bind(Opt_Pro, name, w);
        else if (array == QLatin1String("Img_Pic")) bind(Img_Pic, name, w);
        else if (array == QLatin1String("Txt_ID")) bind(Txt_ID, name, w);
        else if (array == QLatin1String("VS_ID")) bind(VS_ID, name, w);
        else if (array == QLatin1String("Txt_Opt")) bind(Txt_Opt, name, w);
        else if (array == QLatin1String("V2_Cmd")) bind(V2_Cmd, name, w);
        else if (array == QLatin1String("SG_Cmd")) bind(SG_Cmd, name, w);
        else if (array == QLatin1String("Frame4")) bind(Frame4, name, w);
        else if (array == QLatin1String("TXT_New1")) bind(TXT_New1, name, w);
        else if (array == QLatin1String("Comb_New1")) bind(Comb_New1, name, w);
        else if (array == QLatin1String("Cmd_NEW1")) bind(Cmd_NEW1, name, w);
    }

    // One picture serves the variants that share a photograph.
    std::map<int, QPixmap> photos;
    // The map only lives for this loop. The labels hold their own QPixmap copies, which share the
    // image data.
    for (int i = 0; i < Variants::Count; ++i) {
        const int photo = Variants::all()[static_cast<std::size_t>(i)].photo;
        if (!photos.contains(photo))
            photos.emplace(photo, QPixmap(Variants::photoPath(photo)));
        Img_Pic[static_cast<std::size_t>(i)]->setPixmap(photos.at(photo));
    }
}

// Applies the stored properties to the five group panels, found by the object names that
// buildControls set. If the resource cannot be opened or parsed, the window still comes up with
// the panels as constructed; if only one panel is absent from it, that panel gets InitProperties.
void frm_main::loadStoredDesign()
{
    QFile file(QStringLiteral(":/design/frm_main.design"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The window's stored design is missing; the panels keep their defaults.");
        return;
    }
    const hosting::StoredFormResult stored = hosting::readStoredForm(QString::fromUtf8(file.readAll()));
    if (!stored.form) {
        qWarning("The window's stored design is unreadable (%s); the panels keep their defaults.",
                 qPrintable(stored.error.toString()));
        return;
    }
    for (XPContainer *panel : {Frm_Pro, Frm_ComSet, XPContainer1, Frm_Info, Frm_Test}) {
        if (const hosting::StoredControl *c = stored.form->find(panel->objectName()))
            panel->ReadProperties(c->properties);
        else
            panel->InitProperties();
    }
}

void frm_main::nameTextBoxes()
{
    // What an assistive reader calls the boxes: the label beside each frame
    // box, the log its panel's caption. The boxes in frames take the frame's title.
    Label1->setBuddy(Txt_Send);
    Label2->setBuddy(Rev_Data);
    Txt_Info->setAccessibleName(Frm_Info->Caption());
}

// Array elements are connected through lambdas that carry the index. The loops for V2_Cmd and
// VS_ID start at 1 because slot 0 of those arrays is unused and null.
void frm_main::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &frm_main::Command1_Click);
    connect(Com_Open, &QPushButton::clicked, this, &frm_main::Com_Open_Click);
    connect(Com_Close, &QPushButton::clicked, this, &frm_main::Com_Close_Click);
    connect(MSComm, &serial::SerialControl::OnComm, this, &frm_main::MSComm_OnComm);
    for (int i = 0; i < 6; ++i)
        connect(SG_Cmd[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { SG_Cmd_Click(i); });
    for (int i = 1; i <= 9; ++i)
        connect(V2_Cmd[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { V2_Cmd_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Cmd_NEW1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Cmd_NEW1_Click(i); });
    connect(VScroll_01, &QScrollBar::valueChanged, this, &frm_main::VScroll_01_Change);
    connect(VScroll_02, &QScrollBar::valueChanged, this, &frm_main::VScroll_02_Change);
    for (int k = 1; k <= 15; ++k)
        connect(VS_ID[static_cast<std::size_t>(k)], &QScrollBar::valueChanged, this, [this, k] { VS_ID_Change(k); });
    for (int i = 0; i < 4; ++i) {
        // activated fires only when the operator picks an entry, so filling or resetting a list in
        // code writes nothing to its TXT_New1 box.
        connect(Comb_New1[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i] { Comb_New1_Click(i); });
    }
    // The connection is kept so that the destructor can cut it; the sender is the application
    // object, which outlives the window.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &frm_main::focusMoved);
    for (int i = 0; i < Variants::Count; ++i)
        connect(Opt_Pro[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { Opt_Pro_Click(i); });
    // Needs the finished widgets: it reads the line edits of Comb_New1 and the parents of the
    // option buttons.
    watchKeyboard();
}

// Returns null for an unknown name, where the lookups in buildControls throw.
QWidget *frm_main::control(const QString &name) const
{
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

// Centres the window on its first showing only, so a window that is hidden and shown again stays
// where the operator moved it.
void frm_main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (QScreen *screen = this->screen()) {
        // The frame geometry includes the title bar, so the whole window is centred and not just
        // its client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frm_main::Form_Load()
{
    for (int n = 1; n <= 128; ++n)
        Combo_CKH->addItem(QStringLiteral("COM") + QString::number(n));
    for (const char *baud : {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"})
        Combo_BTL->addItem(QString::fromLatin1(baud));
    Combo_SJW->addItem(QStringLiteral("8"));
    Combo_TZW->addItem(QStringLiteral("1"));
    // The entries must be in place first: on a list that is not editable, setCurrentText selects a
    // matching entry and does nothing when there is none.
    Combo_CKH->setCurrentText(QStringLiteral("COM1"));
    Combo_BTL->setCurrentText(QStringLiteral("9600"));
    Combo_SJW->setCurrentText(QStringLiteral("8"));
    Combo_TZW->setCurrentText(QStringLiteral("1"));
    Show_Pro_Pic(3);

    // Setting the shown text of an editable list chooses no entry.
    const auto fill = [](QComboBox *list, const QStringList &entries, const QString &text) {
        list->addItems(entries);
        // Adding entries to an empty list selects the first one, so the choice is taken back here.
        // This also empties the edit field, which is why the text is set afterwards.
        list->setCurrentIndex(-1);
        list->setEditText(text);
    };
    // The position is the number sent: silence is 0 and volume 5 is entry 5.
    QStringList volume{QStringLiteral("无声")};
    for (int i = 1; i <= 8; ++i)
        volume << QStringLiteral("音量%1").arg(i);
    fill(Comb_New1[1], volume, QStringLiteral("无声"));
    fill(Comb_New1[2],
         {QStringLiteral("重复"), QStringLiteral("一次"), QStringLiteral("二次"), QStringLiteral("三次"),
          QStringLiteral("四次"), QStringLiteral("五次"), QStringLiteral("六次"), QStringLiteral("七次"),
          QStringLiteral("八次")},
         QStringLiteral("重复"));
    // Here the position is one less than the track's number: track 1 is entry 0 and track 3 is
    // entry 2.
    QStringList tracks;
    for (int i = 1; i <= 8; ++i)
        tracks << QStringLiteral("曲目%1").arg(i);
    fill(Comb_New1[3], tracks, QStringLiteral("曲目1"));
}

// Ends the event loop with code 0 and does not go through a close event.
void frm_main::Command1_Click()
{
    QCoreApplication::exit(0);
}

// Takes the variant's index, 0 to 8, and not the photograph number. All the pictures are hidden
// first, so exactly one is left showing.
void frm_main::Show_Pro_Pic(short variant)
{
    for (QLabel *picture : Img_Pic)
        picture->hide();
    Img_Pic[static_cast<std::size_t>(variant)]->show();
}

void frm_main::VScroll_01_Change()
{
    // Pads to three digits: 7 becomes "00007" and then "007", and 255 stays "255". unitAddress
    // later reads the number back from this text.
    Txt_Adr_01->setText((QStringLiteral("0000") + QString::number(VScroll_01->value())).right(3));
}

void frm_main::VScroll_02_Change()
{
    Txt_Adr_02->setText((QStringLiteral("0000") + QString::number(VScroll_02->value())).right(3));
}

void frm_main::VS_ID_Change(int index)
{
    const auto k = static_cast<std::size_t>(index);
    // No padding here: the ID confirmation joins the fifteen texts as they stand.
    Txt_ID[k]->setText(QString::number(VS_ID[k]->value()));
}

void frm_main::Comb_New1_Click(int index)
{
    const auto i = static_cast<std::size_t>(index);
    // Entry 2 gives "02" and entry 12 gives "012", both read back as decimal. With no entry chosen
    // the index is -1 and the text "0-1", which byteValue refuses, so nothing is sent.
    TXT_New1[i]->setText(QStringLiteral("0") + QString::number(Comb_New1[i]->currentIndex()));
}

// Called by focusMoved when focus goes elsewhere in the window. It brings the box in line with the
// list, so typed text that chose no entry leaves "0-1" there.
void frm_main::Comb_New1_LostFocus(int index)
{
    Comb_New1_Click(index);
}

void frm_main::Opt_Pro_Click(int index)
{
    const Variants::Variant &variant = Variants::all()[static_cast<std::size_t>(index)];
    Show_Pro_Pic(static_cast<short>(index));
    // A count of 0 keeps the present list. Otherwise the list gets that many names from the front,
    // so positions still match the values sent: a count of 5 gives entries 0 to 4.
    if (variant.flashPatterns > 0) {
        QComboBox *list = Comb_New1[0];
        list->clear();
        list->addItems(Variants::flashPatternNames().mid(0, variant.flashPatterns));
        list->setCurrentIndex(-1);
        list->setEditText(QStringLiteral("不闪"));
    }
    Txt_Info->clear();
    Add_Info(QStringLiteral("◆你选择了“") + Opt_Pro[static_cast<std::size_t>(index)]->text() + QStringLiteral("”设备！"), 0);
}

void frm_main::Add_Info(const QString &text, short mode)
{
    // The check comes before the append, so the new text always survives the emptying, and the log
    // may stay over the limit until the next call.
    if (Txt_Info->lineCountExceeds(42))
        Txt_Info->clear();
    Txt_Info->append(text + (mode == 1 ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n")));
}

QString frm_main::logText() const
{
    return Txt_Info->text();
}

void frm_main::crc16(const FrameText::FrameBytes &cmdstring, int j)
{
    Txt_Send->append(FrameText::crcText(FrameText::crc16(cmdstring, j)));
}

QString frm_main::Txt_Char_Blank() const
{
    return FrameText::spaced(Txt_Send->text());
}

QString frm_main::Txt_Re_Char_Blank() const
{
    return FrameText::spaced(Rev_Data->text());
}
