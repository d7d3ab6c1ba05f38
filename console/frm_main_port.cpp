// The serial port: opening and closing, sending, receiving.
#include "console/Explanations.h"
#include "console/Pro_Pub.h"
#include "console/Variants.h"
#include "console/frm_main.h"
#include "controls/container/XPContainer.h"
#include "platform/clock/Pause.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/serial/SerialControl.h"
#include "platform/text/TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// The test frame is shown only when the port opened, but the panels below follow the selected
// variant whether the open succeeded or not.
void frm_main::Com_Open_Click()
{
    const bool ok = Pro_Pub::Com_Port_Open(
        *MSComm, {Combo_CKH->currentText(), Combo_BTL->currentText(), Combo_SJW->currentText(), Combo_TZW->currentText()},
        this);
    if (ok)
        Add_Info(QStringLiteral(">>成功打开串口：") + Combo_CKH->currentText() + QStringLiteral(" 波特率：") +
                     Combo_BTL->currentText() + QStringLiteral(" 数据位：") + Combo_SJW->currentText() +
                     QStringLiteral(" 停止位：") + Combo_TZW->currentText(),
                 0);
    else
        Add_Info(QStringLiteral(">>打开串口：") + Combo_CKH->currentText() + QStringLiteral(" 失败！"), 0);
    Frm_Test->setVisible(ok);

    // With no radio button checked, index 0 applies; if several were checked, the last one would
    // win.
    int variant = 0;
    for (int i = 0; i < Variants::Count; ++i)
        if (Opt_Pro[static_cast<std::size_t>(i)]->isChecked())
            variant = i;
    const Variants::Panels &panels = Variants::all()[static_cast<std::size_t>(variant)].panels;
    Frm_Para->setVisible(panels.para);
    Frm_Opration->setVisible(panels.operation);
    Frm_COM21->setVisible(panels.com21);
    V2_Cmd[7]->setVisible(panels.setAddress);
    V2_Cmd[9]->setVisible(panels.alarmStatus);
}

// Com_Send also calls this after a failed send, so the port may already be closed; the PortOpen
// test keeps it from being closed twice.
void frm_main::Com_Close_Click()
{
    Frm_Test->hide();
    if (MSComm->PortOpen())
        MSComm->setPortOpen(false);
    Add_Info(QStringLiteral(">>串口：") + Combo_CKH->currentText() + QStringLiteral(" 已成功断开！"), 0);
}

// True means the frame was handed to the port. On failure it logs, shows the reason and closes the
// port, so it must be opened again before another send.
bool frm_main::Com_Send()
{
    const std::optional<QByteArray> bytes = FrameText::toBytes(Txt_Send->text());
    serial::SerialError error;
    // Text that gives no bytes never reaches the port; it gets an error of its own and takes the
    // same failure path.
    if (bytes)
        error = MSComm->setOutput(*bytes);
    else
        error = {serial::SerialControl::ErrorInvalidValue, QStringLiteral("the send box holds no frame text")};
    if (!error)
        return true;
    Add_Info(QStringLiteral("→数据发送失败！！！！！！！！"), 0);
    dialogs::showStop(this, QStringLiteral("出错提示"), QStringLiteral("  数据发送失败！！！！！！！！"), error.reason);
    Com_Close_Click();
    return false;
}

void frm_main::MSComm_OnComm()
{
    platform::Pause::sleep(100);
    if (MSComm->CommEvent() == serial::SerialControl::EventReceive) {
        // A lone byte waits for the rest of its reply.
        if (MSComm->InBufferCount() == 1)
            return;
        Rev_Data->append(FrameText::fromBytes(MSComm->Input()));
    }
    Add_Info(QStringLiteral("→收到数据：") + Rev_Data->text(), 0);
    if (Check_Mark->isChecked())
        Show_Re_Format();
}

void frm_main::Show_Re_Format()
{
    logExplanation(Explanations::reply(Rev_Data->text()));
}
