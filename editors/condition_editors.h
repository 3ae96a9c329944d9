// Every condition editor of the program, registered with its kind's hooks at once.
#pragma once

// The editors, checks and usage counters of every condition kind whose editor is built; once however
// often it is asked (each registration sets the same hooks).
void RegisterConditionEditors();
