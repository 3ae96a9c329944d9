// The display names of the conditions by the condition number under which the column tests record
// their outcome, optionally marked as passed or failed.
#pragma once

#include <cstdint>
#include <string>

// Outcome 1: character 1, " OK " and the name; 0: character 2, " ERRORE " and the name; otherwise the
// name alone. A number outside the family's table gives an empty name.
std::string GetConditionName1X2(uint8_t number, uint8_t outcome);
std::string GetConditionNameTotogol(uint8_t number, uint8_t outcome);
std::string GetConditionNameTris(uint8_t number, uint8_t outcome);
std::string GetConditionNameLottoEnalotto(uint8_t number, uint8_t outcome);
