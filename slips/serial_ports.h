// The slip terminals' serial ports as the start and the quit check handle them.
#pragma once

void InitSerialPortTable();
// Waits until the port's output is sent (with a time limit), then closes it.
void DrainAndCloseSerialPort(int port);
