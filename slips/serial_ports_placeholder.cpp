// Placeholder until the serial port driver is built: no port is ever opened.
#include "slips/serial_ports.h"

void InitSerialPortTable() {}

void DrainAndCloseSerialPort(int) {}
