// The summary of the current system in a read-only text window (command 154).
#pragma once

void ShowSystemSummary();
