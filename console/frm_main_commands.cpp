// The command panels: alarm operations, parameter operations, protocol V2.1.
#include "console/Explanations.h"
#include "console/Frames.h"
#include "console/Pro_Pub.h"
#include "console/frm_main.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/TextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A box that holds a decimal number from 0 to 255.
std::optional<std::uint8_t> byteValue(const platform::TextBox *box)
{
    // "012" gives 12, while "", "0-1" and "256" give no value. The caller can thus tell a missing
    // choice from a real 0.
    bool ok = false;
    const int value = box->text().toInt(&ok, 10);
    if (!ok || value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

// Text that is no number counts as 0, and only the low byte is kept: "007" gives 7 and "300" gives
// 44.
std::uint8_t frm_main::unitAddress() const
{
    return static_cast<std::uint8_t>(Txt_Adr_01->text().toInt() & 0xFF);
}

bool frm_main::sendRequest(const Frames::Request &request)
{
    for (int i = 0; i <= request.last; ++i)
        Txt_Send->append(Pro_Pub::Byte_To_Hex(request.bytes[static_cast<std::size_t>(i)]));
    crc16(request.bytes, request.last);
    return Com_Send();
}

// Reads the frame back from Txt_Send, so it has to run before the next command clears the box.
void frm_main::logSuccess(const QPushButton *button)
{
    Add_Info(QStringLiteral("→成功发送【") + button->text() + QStringLiteral("】指令：") + Txt_Send->text(), 0);
}

void frm_main::logExplanation(const Explanations::Lines &lines)
{
    for (const Explanations::Line &line : lines)
        Add_Info(line.text, static_cast<short>(line.mode));
}

// The button's index, 0 to 5, goes into the frame as the alarm operation. A failed send returns
// before anything is logged here.
void frm_main::SG_Cmd_Click(int index)
{
    Rev_Data->clear();
    Txt_Send->clear();
    if (!sendRequest(Frames::alarm(unitAddress(), static_cast<std::uint8_t>(index))))
        return;
    logSuccess(SG_Cmd[static_cast<std::size_t>(index)]);
    if (Check_Mark->isChecked())
        Show_SG_Format(index);
}

void frm_main::Show_SG_Format(int index)
{
    logExplanation(Explanations::alarmFrame(index, SG_Cmd[static_cast<std::size_t>(index)]->text(), Txt_Send->text()));
}

// Runs in three stages: collect the settings, ask before a write, then build and send. Buttons 1
// to 3 send fixed texts, 4 to 9 addressed requests.
void frm_main::V2_Cmd_Click(int index)
{
    Rev_Data->clear();
    Txt_Send->clear();
    if (index < 1 || index > 9)
        return;

    int baudCode = 0;
    // The first checked option's position is the baud code; with none checked it stays 0. Reading
    // it before the question means that the rate shown is the rate sent.
    for (int i = 0; i < 8; ++i)
        if (Txt_Opt[static_cast<std::size_t>(i)]->isChecked()) {
            baudCode = i;
            break;
        }
    QString question;
    // Only 5, 7 and 8, which write the ID, address or baud rate, set a question. For the others it
    // stays empty and the command goes out at once.
    if (index == 5) {
        QString id;
        for (int k = 1; k <= 15; ++k)
            id += Txt_ID[static_cast<std::size_t>(k)]->text();
        question = QStringLiteral("  是否设备ID设置成【") + id + QStringLiteral("】");
    } else if (index == 7) {
        question = QStringLiteral("  是否设备地址【") + Txt_Adr_01->text() + QStringLiteral("】改成【") +
                   Txt_Adr_02->text() + QStringLiteral("】");
    } else if (index == 8) {
        question = QStringLiteral("  是否设备通信波特率改成【") + Txt_Opt[static_cast<std::size_t>(baudCode)]->text() +
                   QStringLiteral("】");
    }
    // Any answer but Yes gives up, with both frame boxes already emptied.
    if (!question.isEmpty() && dialogs::askYesNo(this, QStringLiteral("询问"), question) != dialogs::Answer::Yes)
        return;

    bool sent = false;
    if (index <= 3) {
        const QString factory[] = {Frames::FactoryReadParameters, Frames::FactoryRestoreDefaults, Frames::FactoryReset};
        // The fixed texts go out as they are: no unit address and no checksum is added on this
        // path. Button 1 takes factory[0].
        Txt_Send->setText(factory[index - 1]);
        sent = Com_Send();
    } else {
        const std::uint8_t address = unitAddress();
        Frames::Request request;
        switch (index) {
        case 4: request = Frames::idRequest(address); break;
        case 5: {
            std::array<std::uint8_t, 15> digits{};
            // Boxes count from 1 and the digits from 0, so box 15 fills digits[14]. Text that is
            // no number becomes 0.
            for (int k = 1; k <= 15; ++k)
                digits[static_cast<std::size_t>(k - 1)] =
                    static_cast<std::uint8_t>(Txt_ID[static_cast<std::size_t>(k)]->text().toInt() & 0xFF);
            request = Frames::idWrite(address, digits);
            break;
        }
        case 6: request = Frames::addressRequest(address); break;
        case 7: request = Frames::addressWrite(address, static_cast<std::uint8_t>(Txt_Adr_02->text().toInt() & 0xFF)); break;
        case 8: request = Frames::baudWrite(address, static_cast<std::uint8_t>(baudCode)); break;
        // Only 9 gets here, since the check at the top and the branch above rule out the rest.
        default: request = Frames::statusRequest(address); break;
        }
        sent = sendRequest(request);
    }
    if (!sent)
        return;
    logSuccess(V2_Cmd[static_cast<std::size_t>(index)]);
    if (Check_Mark->isChecked())
        Show_V2_Format(index);
}

void frm_main::Show_V2_Format(int index)
{
    logExplanation(Explanations::parameterFrame(index, Txt_Send->text()));
}

// Button 0 sends a play frame of four zeros, 1 one with the chosen values, and 2 asks for the
// version.
void frm_main::Cmd_NEW1_Click(int index)
{
    Rev_Data->clear();
    Txt_Send->clear();
    const std::uint8_t address = unitAddress();
    Frames::Request request;
    if (index == 2) {
        request = Frames::versionRequest(address);
    } else if (index == 0) {
        request = Frames::play(address, {0, 0, 0, 0});
    } else {
        // All four values are checked before any byte is written to Txt_Send, so a missing choice
        // never leaves half a frame. They come from the TXT_New1 boxes, not from the lists: "05"
        // gives 5.
        std::array<std::uint8_t, 4> values{};
        for (std::size_t k = 0; k < 4; ++k) {
            const std::optional<std::uint8_t> value = byteValue(TXT_New1[k]);
            if (!value) {
                // A list left without a chosen entry: say which one, send nothing.
                dialogs::show(this, {QStringLiteral("提示"),
                                     QStringLiteral("  【") + Frame4[k]->title() +
                                         QStringLiteral("】没有选择数据，请先在列表中选择一项！"),
                                     dialogs::Icon::Warning, dialogs::Buttons::Ok, dialogs::Answer::Ok, {}});
                return;
            }
            values[k] = *value;
        }
        request = Frames::play(address, values);
    }
    if (!sendRequest(request))
        return;
    logSuccess(Cmd_NEW1[static_cast<std::size_t>(index)]);
    if (!Check_Mark->isChecked())
        return;
    // Buttons 0 and 1 share an explanation because both send a play frame.
    if (index == 2)
        Show_Ver_Format();
    else
        Show_New1_Format();
}

void frm_main::Show_New1_Format()
{
    logExplanation(Explanations::playFrame(Txt_Send->text()));
}

void frm_main::Show_Ver_Format()
{
    logExplanation(Explanations::versionRequest(Txt_Send->text()));
}
