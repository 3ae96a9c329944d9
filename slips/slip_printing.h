// The slip print of a column file (commands 210 and 3115, and the ready-made and reduced systems that
// print what they made): the file chosen or given, the print dialog on the settings of the game's
// printer model, the Enalotto slip form and the Totip Corsa+ asked where needed, the driver of the
// model called on the printer port or on a spool file the spooler then sends.
#pragma once

#include <cstdint>
#include <string>

class TColumnFileReader;

// dir: the directory (the game's columns directory when empty); name: the mask of the chooser, or,
// given, the file itself, printed once. slipType: the Enalotto slip type, 10 to ask it.
void PrintSlipsFromColumnFile(const std::string& dir, const std::string& name, bool given, uint16_t slipType);

// The passes over the reader's open file (its trailer checked), named name: the dialog, the driver,
// the spool job, until the dialog is cancelled; one pass without a dialog in a receipts-only batch.
void PrintSlips(TColumnFileReader& reader, const std::string& name, uint16_t slipType, bool fileGiven);

// The warning of a Lotto file played on more than one wheel, "" for one wheel.
std::string LottoWheelsCostWarning(uint16_t wheels);
