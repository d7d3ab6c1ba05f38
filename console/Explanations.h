#pragma once

#include <QString>

#include <vector>

// The format explanations written to the operation log while the explanation
// check box is ticked: the layout of each sent frame and of each recognised
// reply. Pure text; the window writes the lines through its log.
namespace Explanations {

struct Line {
    QString text;
    int mode = 0; // as for Add_Info: 1 closes the entry with a blank line
    friend bool operator==(const Line &, const Line &) = default;
};
using Lines = std::vector<Line>;

// The reply held in the receive box, classified by its function code and
// third byte. Nothing for a reply that no class matches.
Lines reply(const QString &receiveText);

// The alarm frame just sent (index and caption of the pressed button).
Lines alarmFrame(int index, const QString &caption, const QString &sendText);

// The parameter-operations frame just sent, by button index 1 to 9.
Lines parameterFrame(int index, const QString &sendText);

// The V2.1 play frame and the version request.
Lines playFrame(const QString &sendText);
Lines versionRequest(const QString &sendText);

} // namespace Explanations
