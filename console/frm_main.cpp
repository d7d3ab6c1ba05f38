#include "console/frm_main.h"

frm_main::frm_main(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Korvane3.2"));
}
