// serial_port_holder <port number>: opens the port, prints the error number
// (0 when open) and holds the port until its standard input closes.
#include "platform/serial/SerialControl.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    serial::SerialControl control;
    control.setCommPort(std::atoi(argv[1]));
    const serial::SerialError error = control.setPortOpen(true);
    std::printf("%d\n", error.number);
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
