#pragma once

#include "console/frm_main.h"
#include "support/DialogScript.h"
#include "support/PtyPair.h"
#include "support/SimUnit.h"

#include <QStringList>

#include <memory>

// The real window with COM1 pointed at a pseudo-terminal whose far end is a
// simulated unit; message boxes are answered by a script.
struct ConsoleFixture {
    ConsoleFixture();
    ~ConsoleFixture();

    bool isValid() const { return pair.isValid() && devices.isValid(); }
    // Presses "打开端口" with the lists as they are.
    void open();
    // The log's lines, without the empty piece after the last line break.
    QStringList logLines() const;
    // Selects an entry of a pick-only list by its text.
    static void choose(QComboBox *list, const QString &text);
    // Chooses an entry of a list as the operator does, through its popup.
    static void chooseEntry(QComboBox *list, int row);

    DeviceDirectory devices;
    PtyPair pair;
    DialogScript dialogs;
    std::unique_ptr<frm_main> window;
    std::unique_ptr<SimUnit> unit;
};
