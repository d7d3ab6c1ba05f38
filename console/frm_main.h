#pragma once

#include "console/FrameText.h"

#include <QWidget>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class XPContainer;
namespace Explanations {
struct Line;
}
namespace Frames {
struct Request;
}
namespace platform {
class TextBox;
}
namespace serial {
class SerialControl;
}

// The console's one window. Its controls are public, as the panels' handlers
// and the tests reach them by name; arrays keep the design's own indexes.
class frm_main : public QWidget {
    Q_OBJECT
public:
    explicit frm_main(QWidget *parent = nullptr);
    ~frm_main() override;

    // Public operations of the window.
    void crc16(const FrameText::FrameBytes &cmdstring, int j);
    QString Txt_Char_Blank() const;
    QString Txt_Re_Char_Blank() const;

    // The one log operation: appends the text and a line break, in mode 1 a
    // blank line too, after emptying the log when it shows more than 42 lines.
    void Add_Info(const QString &text, short mode);
    // The operation log's whole text, lines ending in CR LF.
    QString logText() const;
    // A control by its design name, "Opt_Pro(3)" for an array element.
    QWidget *control(const QString &name) const;

    // The group panels.
    XPContainer *Frm_Pro = nullptr, *Frm_ComSet = nullptr, *XPContainer1 = nullptr, *Frm_Info = nullptr,
                *Frm_Test = nullptr;
    // Frm_Pro
    std::array<QLabel *, 3> Label3{};
    std::array<QRadioButton *, 9> Opt_Pro{};
    std::array<QLabel *, 9> Img_Pic{};
    // Frm_ComSet
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QComboBox *Combo_CKH = nullptr, *Combo_BTL = nullptr, *Combo_SJW = nullptr, *Combo_TZW = nullptr;
    QPushButton *Com_Open = nullptr, *Command1 = nullptr;
    // XPContainer1
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    platform::TextBox *Txt_Send = nullptr, *Rev_Data = nullptr;
    // Frm_Info
    platform::TextBox *Txt_Info = nullptr;
    // Frm_Test
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frm_Para = nullptr, *Frm_Opration = nullptr,
              *Frm_COM21 = nullptr;
    QCheckBox *Check_Mark = nullptr;
    QPushButton *Com_Close = nullptr;
    platform::TextBox *Txt_Adr_01 = nullptr, *Txt_Adr_02 = nullptr;
    QScrollBar *VScroll_01 = nullptr, *VScroll_02 = nullptr;
    std::array<platform::TextBox *, 16> Txt_ID{};   // 1 to 15
    std::array<QScrollBar *, 16> VS_ID{};   // 1 to 15
    std::array<QRadioButton *, 8> Txt_Opt{};
    std::array<QPushButton *, 10> V2_Cmd{}; // 1 to 9
    std::array<QPushButton *, 6> SG_Cmd{};
    std::array<QGroupBox *, 4> Frame4{};
    std::array<platform::TextBox *, 4> TXT_New1{};
    std::array<QComboBox *, 4> Comb_New1{};
    std::array<QPushButton *, 3> Cmd_NEW1{};
    // The serial control, owned by the window; the port closes with it.
    serial::SerialControl *MSComm = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void loadStoredDesign();
    void nameTextBoxes();
    void connectHandlers();

    // Keyboard focus (frm_main_keyboard.cpp)
    void watchKeyboard();
    void coverPanels(bool covered);
    void focusMoved(QWidget *old, QWidget *now);
    void keepCheckedOptionTabStop(QWidget *group);

    void Form_Load();
    void Command1_Click();
    void Show_Pro_Pic(short variant);
    void VScroll_01_Change();
    void VScroll_02_Change();
    void VS_ID_Change(int index);
    void Comb_New1_Click(int index);
    void Comb_New1_LostFocus(int index);
    void Opt_Pro_Click(int index);

    // Serial port (frm_main_port.cpp)
    void Com_Open_Click();
    void Com_Close_Click();
    bool Com_Send();
    void MSComm_OnComm();
    void Show_Re_Format();

    // Command panels (frm_main_commands.cpp)
    void SG_Cmd_Click(int index);
    void V2_Cmd_Click(int index);
    void Cmd_NEW1_Click(int index);
    void Show_SG_Format(int index);
    void Show_V2_Format(int index);
    void Show_New1_Format();
    void Show_Ver_Format();
    std::uint8_t unitAddress() const;
    bool sendRequest(const Frames::Request &request);
    void logSuccess(const QPushButton *button);
    void logExplanation(const std::vector<Explanations::Line> &lines);

    std::map<QString, QWidget *> m_controls;
    std::vector<QWidget *> m_tabOrder; // the designed tab order
    bool m_shown = false;
    QMetaObject::Connection m_focusWatch;
};
