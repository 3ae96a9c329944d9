// The Lotto stake progression (command 245): week by week, the smallest stake, in steps of 1,000 lire,
// whose win pays back all the capital spent up to that week with the profit asked for; shown in a
// window or printed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The data record of "DgProgressioni" (every number typed as text): the numbers played (string[2] at
// 0), the plays a week (string[2] at 3), the wheels (string[2] at 6, 10 = all), the weeks (string[3] at
// 9), the initial stake (string[7] at 13), the net profit (string[7] at 21), the profit in percent of
// the capital (string[5] at 29) and the sorte's radio buttons (a word at 35: 0 cinquina .. 4 estratto).
constexpr size_t StakeProgressionRecordSize = 37;
using TStakeProgressionRecord = std::array<uint8_t, StakeProgressionRecordSize>;

// The plan the record asks for, once checked.
struct TStakeProgressionPlan {
    int Numbers = 0;  // n, 1..10
    int Plays = 0;    // p, 1..20
    int Wheels = 0;   // w, 1..10
    int Weeks = 0;    // 1..520
    int64_t Stake = 0;
    int64_t NetTarget = 0;   // 0: none
    int PercentTarget = 0;   // 0: none
    int Sorte = 0;           // k: 1 estratto .. 5 cinquina
};

// LottoPayoutRatioTable: the win per unit of stake when the sorte k (1..5) is hit on one wheel with n
// (1..10) numbers played, the payout of the sorte over C(n, k); 0 when k > n.
double LottoPayoutRatio(int n, int k);

// CheckStakeProgressionInput: the plan, or nothing with the first fault's text in fault.
std::optional<TStakeProgressionPlan> CheckStakeProgressionInput(const TStakeProgressionRecord& record,
                                                                std::string& fault);

struct TStakeProgressionWeek {
    int Week = 0;
    int64_t Stake = 0, Capital = 0, Win = 0, NetProfit = 0;
    double PercentProfit = 0;
};

// How a calculation ended: every week done, stopped by Esc, or at a week whose target no stake can
// reach (the win stops growing at its limit of 1,000,000,000 lire while the capital grows).
enum class TStakeProgressionEnd : uint8_t { Complete, Stopped, Unreachable };

struct TStakeProgressionResult {
    std::vector<TStakeProgressionWeek> Weeks;
    TStakeProgressionEnd End = TStakeProgressionEnd::Complete;
};

// ComputeStakeProgression: the weeks of the plan; stopAsked, when given, is asked now and then while
// the stake is raised and ends the calculation at the last completed week when it answers true.
TStakeProgressionResult ComputeStakeProgression(const TStakeProgressionPlan& plan,
                                                const std::function<bool()>& stopAsked = {});

// The week's line of the window (at least 64 characters) and of the printout (ending with CR LF).
std::string StakeProgressionWindowLine(const TStakeProgressionWeek& week);
std::string StakeProgressionPrinterLine(const TStakeProgressionWeek& week);
// The line that closes a plan whose target became unreachable.
std::string UnreachableTargetText(int week);

// The printout's bytes after the report heading given (code page 437 and the printer's codes).
std::string StakeProgressionPrintout(const TStakeProgressionPlan& plan, const TStakeProgressionResult& result,
                                     const std::string& heading);

// ShowStakeProgression and PrintStakeProgression, the two outputs of a checked plan.
void ShowStakeProgression(const TStakeProgressionPlan& plan);
void PrintStakeProgression(const TStakeProgressionPlan& plan);

// Command 245: the dialog, shown again after each output with the values typed, until Annulla.
void ExecStakeProgressionDialog();
