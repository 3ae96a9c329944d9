// The question long work asks between its steps: was Esc pressed? The keys waiting are read, and every
// key but Esc is dropped.
#pragma once

bool EscKeyWaiting();
