/*
 * Builds one flat list of controls and hands it out read-only through controls(). Containment is
 * expressed by name: a control's parent is the name text of another entry, so renaming a container
 * means changing its children as well. A container stands in the list before the controls inside
 * it. Positions count from the container's corner in twips, and px() turns them into pixels.
 */
#include "console/Design.h"

namespace Design {
namespace {

// Packs the parts as 0xRRGGBB, the form in which Control keeps its colours: rgb(255, 224, 192)
// gives 0xFFE0C0. Each part must be 0 to 255, since a larger one would spill into its neighbour.
constexpr int rgb(int r, int g, int b)
{
    return (r << 16) | (g << 8) | b;
}

constexpr int OptionBack = rgb(239, 244, 252);
constexpr int TestBack = rgb(255, 224, 192);
constexpr int FrameBoxBack = rgb(192, 255, 255);
constexpr int DataGroupBack = rgb(128, 255, 255);

// Makes the name of a control array element: at("Frame4", 2) gives "Frame4(2)". Children of such
// an element name their parent through the same function, which keeps both spellings equal.
QString at(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

std::vector<Control> build()
{
    std::vector<Control> t;
    // Takes the entry by value and moves it in. Short entries fill the fields of Control by
    // position; entries that need a later field name their fields, and whatever is left out keeps
    // its default.
    const auto add = [&t](Control c) { t.push_back(std::move(c)); };
    using K = Kind;
    using F = Font;

    // The five group panels; their captions and colours are in the stored
    // design. Frm_Test comes last so that it lies in front.
    add({"Frm_Pro", K::Panel, {}, {}, 6480, 1680, 7335, 4455, 0});
    add({"Frm_ComSet", K::Panel, {}, {}, 6480, 6240, 7335, 2415, 5});
    add({"XPContainer1", K::Panel, {}, {}, 6480, 120, 7335, 1455, 7});
    add({"Frm_Info", K::Panel, {}, {}, 120, 120, 6255, 8535, 12});
    // Reaches down to 1680 + 6975 = 8655, as Frm_ComSet does with 6240 + 2415, so when shown it
    // covers both Frm_Pro and Frm_ComSet. Starting hidden leaves those two in view.
    add({.name = "Frm_Test", .kind = K::Panel, .left = 6480, .top = 1680, .width = 7335, .height = 6975, .tab = 29,
         .hidden = true});

    // Frm_Pro: the variant choice.
    const char *headings[] = {"方形(报警声不可擦除)", "圆形(报警声不可擦除)", "圆形(报警声可擦除)"};
    const int headingTops[] = {480, 1560, 2640};
    const int headingTabs[] = {22, 23, 26};
    for (int i = 0; i < 3; ++i)
        add({at("Label3", i), K::Label, "Frm_Pro", headings[i], 2520, headingTops[i], 3495, 255, headingTabs[i], F::Bold9});
    struct Opt {
        const char *caption;
        int left, top, width, height, tab;
    };
    // The position in this table becomes the index of Opt_Pro. The rows have the order and
    // captions of Variants::all(), so the two tables must change together. Captions repeat (rows 3
    // and 6, rows 4 and 7), so the index, not the text, tells the variants apart.
    const Opt options[] = {
        {"方形USB接口", 2760, 840, 1860, 300, 1},    {"方形串口RS232接口", 2760, 1200, 2460, 180, 2},
        {"方形RS485接口", 5040, 840, 1860, 180, 3},  {"圆形USB接口", 2760, 1920, 1860, 180, 4},
        {"圆形RS485接口", 5040, 1920, 1860, 180, 24}, {"圆形无线型", 2760, 2280, 1860, 180, 25},
        {"圆形USB接口", 2760, 3000, 1860, 180, 28},  {"圆形RS485接口", 2760, 3360, 1860, 180, 27},
        {"扁圆形RS485接口", 2760, 3720, 1860, 180, 111},
    };
    for (int i = 0; i < 9; ++i) {
        const Opt &o = options[i];
        add({.name = at("Opt_Pro", i), .kind = K::Option, .parent = "Frm_Pro", .caption = o.caption, .left = o.left,
             .top = o.top, .width = o.width, .height = o.height, .tab = o.tab, .background = OptionBack,
             .checked = i == 3});
    }
    // The nine pictures lie on one spot, so showing one means keeping the others out of its way.
    // The two side lengths come to the same size on screen: (4000 + 15) / 30 and (3990 + 15) / 30
    // both give 133 pixels.
    for (int i = 0; i < 9; ++i) {
        const int side = i == 0 ? 2000 : 1995;
        add({at("Img_Pic", i), K::Picture, "Frm_Pro", {}, 240, 840, side, side});
    }

    // Frm_ComSet: the port settings.
    add({"Label9", K::Label, "Frm_ComSet", "串口号", 240, 885, 975, 375, 21});
    add({"Combo_CKH", K::DropList, "Frm_ComSet", {}, 840, 840, 1215, 330, 17, F::Regular10_5});
    add({"Label10", K::Label, "Frm_ComSet", "波特率", 2115, 885, 735, 375, 20});
    add({"Combo_BTL", K::DropList, "Frm_ComSet", {}, 2745, 840, 1335, 330, 16, F::Regular10_5});
    add({"Label11", K::Label, "Frm_ComSet", "数据位", 4200, 885, 735, 375, 19});
    add({"Combo_SJW", K::DropList, "Frm_ComSet", {}, 4800, 840, 735, 330, 15, F::Regular10_5});
    add({"Label12", K::Label, "Frm_ComSet", "停止位", 5640, 885, 975, 375, 18});
    add({"Combo_TZW", K::DropList, "Frm_ComSet", {}, 6360, 840, 615, 330, 14, F::Regular10_5});
    add({"Com_Open", K::Button, "Frm_ComSet", "打开端口", 1920, 1560, 1335, 495, 6, F::Regular10_5});
    add({"Command1", K::Button, "Frm_ComSet", "退出本系统", 4320, 1560, 1335, 495, 93, F::Regular10_5});

    // XPContainer1: the frame display.
    add({"Label1", K::Label, "XPContainer1", "数据发送", 120, 675, 735, 345, 11});
    add({.name = "Txt_Send", .kind = K::TextBox, .parent = "XPContainer1", .left = 960, .top = 600, .width = 6255,
         .height = 315, .tab = 9, .font = F::Regular10_5, .background = FrameBoxBack});
    add({"Label2", K::Label, "XPContainer1", "数据接收", 120, 1080, 735, 375, 10});
    add({.name = "Rev_Data", .kind = K::TextBox, .parent = "XPContainer1", .left = 960, .top = 960, .width = 6255,
         .height = 315, .tab = 8, .font = F::Regular10_5, .background = FrameBoxBack});

    // Frm_Info: the operation log.
    add({"Txt_Info", K::LogBox, "Frm_Info", {}, 120, 480, 6015, 7935, 13});

    // Frm_Test: the test panel.
    const auto frame = [&add](const QString &name, const QString &parent, const char *caption, int l, int tp, int w,
                              int h, int tab, int back) {
        // Left and top count from the given parent: Frame1 at 120, 480 inside Frm_Test lies at
        // 6600, 2160 in the window.
        add({.name = name, .kind = K::Frame, .parent = parent, .caption = caption, .left = l, .top = tp, .width = w,
             .height = h, .tab = tab, .background = back});
    };
    frame("Frame1", "Frm_Test", "设备地址", 120, 480, 1215, 1335, 31, TestBack);
    frame("Frame2", "Frm_Test", "设备ID", 1440, 480, 5775, 1335, 45, TestBack);
    frame("Frame3", "Frm_Test", "设备波特率选择", 120, 1920, 7095, 615, 36, TestBack);
    frame("Frm_Para", "Frm_Test", "参数类操作", 120, 2640, 3855, 1455, 76, TestBack);
    frame("Frm_Opration", "Frm_Test", "报警类操作", 4080, 2640, 3135, 1455, 78, TestBack);
    frame("Frm_COM21", "Frm_Test", "通信协议V2.1", 120, 4200, 7095, 2055, 94, TestBack);
    add({.name = "Check_Mark", .kind = K::CheckBox, .parent = "Frm_Test", .caption = "收发指令时是否显示格式说明",
         .left = 240, .top = 6360, .width = 2655, .height = 255, .tab = 92, .background = TestBack, .checked = true});
    add({"Com_Close", K::Button, "Frm_Test", "关闭端口", 5760, 6360, 1335, 495, 30, F::Regular10_5});

    // Frame1: the unit address.
    add({.name = "Txt_Adr_01", .kind = K::TextBox, .parent = "Frame1", .caption = "001", .left = 120, .top = 360,
         .width = 615, .height = 375, .tab = 34, .font = F::Bold12, .background = rgb(255, 255, 192),
         .foreground = rgb(255, 0, 0), .centred = true});
    // The range 1 to 254 fits the single address byte of a frame, and the starting value 1 agrees
    // with the text 001 beside it.
    add({.name = "VScroll_01", .kind = K::VScroll, .parent = "Frame1", .left = 720, .top = 360, .width = 375,
         .height = 375, .tab = 35, .minimum = 1, .maximum = 254, .value = 1});
    add({.name = "Txt_Adr_02", .kind = K::TextBox, .parent = "Frame1", .caption = "002", .left = 120, .top = 840,
         .width = 615, .height = 375, .tab = 33, .font = F::Bold12, .centred = true});
    add({.name = "VScroll_02", .kind = K::VScroll, .parent = "Frame1", .left = 720, .top = 840, .width = 375,
         .height = 375, .tab = 32, .minimum = 1, .maximum = 254, .value = 1});

    // Frame2: the unit ID, fifteen digits in columns.
    for (int k = 1; k <= 15; ++k) {
        // Columns are 360 apart and 315 wide: digit 1 starts at 240, digit 15 at 240 + 360 * 14 =
        // 5280, ending at 5595 within the frame's 5775.
        const int left = 240 + 360 * (k - 1);
        // Box and scroll bar alternate in the tab order, from 46 and 47 for the first digit to 74
        // and 75 for the last, which just fills the gap between Frame2 (45) and Frm_Para (76).
        add({.name = at("Txt_ID", k), .kind = K::TextBox, .parent = "Frame2", .caption = "1", .left = left, .top = 360,
             .width = 315, .height = 375, .tab = 44 + 2 * k, .font = F::Bold12, .centred = true});
        // The range 0 to 9 keeps the value to one decimal digit, as Frames::idWrite needs to form
        // an ASCII character from it.
        add({.name = at("VS_ID", k), .kind = K::VScroll, .parent = "Frame2", .left = left, .top = 720, .width = 315,
             .height = 495, .tab = 45 + 2 * k, .minimum = 0, .maximum = 9, .value = 1});
    }

    // Frame3: the unit baud rate; the index is the unit baud code.
    struct Baud {
        const char *caption;
        int left, width, tab;
    };
    // Row order carries meaning: row 3 is 9600, the rate checked at the start. Inserting or
    // sorting rows would change the codes. The tab numbers run the other way, from 44 down to 37.
    const Baud bauds[] = {{"1200", 120, 735, 44},   {"2400", 960, 735, 43},   {"4800", 1800, 735, 42},
                          {"9600", 2640, 735, 41},  {"19200", 3360, 855, 40}, {"38400", 4320, 855, 39},
                          {"57600", 5160, 855, 38}, {"115200", 6000, 855, 37}};
    for (int i = 0; i < 8; ++i)
        add({.name = at("Txt_Opt", i), .kind = K::Option, .parent = "Frame3", .caption = bauds[i].caption,
             .left = bauds[i].left, .top = 240, .width = bauds[i].width, .height = 255, .tab = bauds[i].tab,
             .background = TestBack, .checked = i == 3});

    // Frm_Para: the parameter operations; 7 and 9 share one place.
    struct Cmd {
        int index;
        const char *caption;
        int left, top, tab;
    };
    // The index is written out because it starts at 1; Explanations::parameterFrame switches on
    // the same numbers.
    const Cmd params[] = {{1, "读取参数", 120, 240, 77},  {2, "返回默认", 120, 840, 85},  {3, "设备复位", 1030, 240, 91},
                          {4, "读取ID", 1940, 240, 86},   {5, "设备ID", 1940, 840, 87},   {6, "读取地址", 2850, 240, 88},
                          {7, "设置地址", 2850, 840, 89}, {8, "改波特率", 1030, 840, 90}, {9, "报警状态", 2850, 840, 98}};
    for (const Cmd &c : params)
        add({at("V2_Cmd", c.index), K::Button, "Frm_Para", c.caption, c.left, c.top, 855, 495, c.tab});

    // Frm_Opration: the alarm operations; the index is the mode sent.
    struct Alarm {
        const char *caption;
        int left, top, width, tab;
    };
    // Rows follow the mode, not the place on the panel: row 0 is the lower right button, row 1 the
    // upper left. Sorting them by position would give the buttons other modes.
    const Alarm alarms[] = {{"全关闭", 2160, 840, 855, 84},     {"闪光+声音1", 120, 240, 1095, 83},
                            {"只闪光", 2160, 240, 855, 82},     {"声音1", 1320, 240, 735, 81},
                            {"闪光+声音2", 120, 840, 1095, 80}, {"声音2", 1320, 840, 735, 79}};
    for (int i = 0; i < 6; ++i)
        add({at("SG_Cmd", i), K::Button, "Frm_Opration", alarms[i].caption, alarms[i].left, alarms[i].top,
             alarms[i].width, 495, alarms[i].tab});

    // Frm_COM21: protocol V2.1, four data groups and three buttons.
    const char *groups[] = {"数据1-闪光控制", "数据2-音量控制", "数据3-播放模式", "数据4-曲目选择"};
    const int groupLeft[] = {120, 2880, 120, 2880};
    const int groupTop[] = {360, 360, 1200, 1200};
    // The groups stand in the order of the four data bytes of Frames::play. Tab numbers 99, 103
    // and 107 plus i give three blocks of four, 99 to 110, without overlap. Each frame is added
    // before the two controls that name it as parent.
    for (int i = 0; i < 4; ++i) {
        frame(at("Frame4", i), "Frm_COM21", groups[i], groupLeft[i], groupTop[i], 2655, 735, 99 + i, DataGroupBack);
        // The track starts at 01 because its range begins at 1, while 0 is a valid value for the
        // other three.
        add({.name = at("TXT_New1", i), .kind = K::TextBox, .parent = at("Frame4", i), .caption = i == 3 ? "01" : "00",
             .left = 240, .top = 240, .width = 735, .height = 375, .tab = 103 + i, .font = F::Bold14_25,
             .centred = true});
        add({at("Comb_New1", i), K::EditList, at("Frame4", i), "Combo1", 1080, 270, 1335, 330, 107 + i, F::Regular10_5});
    }
    add({at("Cmd_NEW1", 2), K::Button, "Frm_COM21", "软件版本", 5880, 240, 1095, 495, 96});
    add({at("Cmd_NEW1", 1), K::Button, "Frm_COM21", "发送指令", 5880, 840, 1095, 495, 97});
    add({at("Cmd_NEW1", 0), K::Button, "Frm_COM21", "全关闭", 5880, 1440, 1095, 495, 95});
    return t;
}

} // namespace

// The table is built on the first call and kept until the program ends, so references to its
// entries stay valid between calls.
const std::vector<Control> &controls()
{
    static const std::vector<Control> table = build();
    return table;
}

} // namespace Design
