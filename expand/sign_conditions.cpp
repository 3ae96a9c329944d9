// The tables of the sign games' condition tests and the working copies of a run. Each condition
// kind, when it is built, puts its test into its slot here (or at start through the table).
#include "expand/sign_conditions.h"

#include "expand/expansion_state.h"

std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2>& ConditionTestTable1X2()
{
    static std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2> table = {{
        {2, nullptr, 0},   // "Presenze Segni 1,X,2"
        {3, nullptr, 0},   // "Formule C-P-D Segni 1,X,2"
        {4, nullptr, 0},   // "Consecutività Segni 1,X,2"
        {5, nullptr, 0},   // "Interruzioni Segni 1,X,2"
        {6, nullptr, 0},   // "Simmetrie Segni 1,X,2"
        {7, nullptr, 0},   // "Paralleli Segni 1,X,2"
        {8, nullptr, 0},   // "Simmetrie+Paralleli Segni 1,X,2"
        {9, nullptr, 0},   // "Convergenza Circolare Segni 1,X,2"
        {10, nullptr, 0},  // "Ripetizioni Segni 1,X,2"
        {11, nullptr, 0},  // "Numero Seq. Monot. Segni 1,X,2"
        {12, nullptr, 0},  // "Lunghezza Seq. Monot. Segni 1,X,2"
        {13, nullptr, 0},  // "Accoppiate Segni 1,X,2"
        {14, nullptr, 0},  // "Terzine Segni 1,X,2"
        {15, nullptr, 0},  // "Quartine Segni 1,X,2"
        {16, nullptr, 0},  // "Colonne Filtro"
        {17, nullptr, 0},  // "Colonne a Punti Squadra"
        {18, nullptr, 0},  // "Colonne a Pesi"
        {19, nullptr, 0},  // "Sequele Filtro"
        {20, nullptr, 0},  // "Somma Percentuali Tecniche"
        {21, nullptr, 0},  // "Somma Logaritmi Tecniche"
        {22, nullptr, 0},  // "Presenze Segni B,V,S"
        {23, nullptr, 0},  // "Formule C-P-D Segni B,V,S"
        {24, nullptr, 0},  // "Consecutività Segni B,V,S"
        {25, nullptr, 0},  // "Interruzioni Segni B,V,S"
        {26, nullptr, 1},  // "Filtri Futuro"
        {27, nullptr, 1},  // "Filtri Section"
        {28, nullptr, 2},  // "Accoppiate Totip"
        {30, nullptr, 0},  // "Quote di Vincita 1a Categoria"
        {31, nullptr, 0},  // "Quote di Vincita 2a Categoria"
    }};
    return table;
}

std::array<PartTestSlot1X2, PartTestSlotCount1X2>& PartTestTable1X2()
{
    static std::array<PartTestSlot1X2, PartTestSlotCount1X2> table = {{
        {ConditionPresences1X2, nullptr, nullptr, 0},
        {ConditionConsecutiveness1X2, nullptr, nullptr, 0},
        {ConditionInterruptions1X2, nullptr, nullptr, 0},
        {ConditionFilterColumns1X2, nullptr, nullptr, 0},
        {ConditionPointsColumns1X2, nullptr, nullptr, 0},
        {ConditionFuturoGroups, nullptr, nullptr, 1},
        {ConditionMatchPairsTotip, nullptr, nullptr, 2},
    }};
    return table;
}

void BuildRemainingConditionFlags1X2(SignConditionSetup& setup, uint16_t options)
{
    setup.RemainingConditionFlags1X2.fill(1);
    setup.RemainingConditionFlags1X2[0] = 0;
    for (const ConditionTestSlot1X2& slot : ConditionTestTable1X2())
        if (setup.Active(slot.Number))
            for (int i = 1; i < slot.Number; ++i)
                setup.RemainingConditionFlags1X2[size_t(i)] = 0;
    constexpr uint16_t usedFurther =
        OptionWriteColumnFile | OptionCondense | OptionAnalysis | OptionView | OptionReduce;
    if (options & usedFurther)
        setup.RemainingConditionFlags1X2[31] = 0;
}

SignConditionSetup MakeSignConditionSetup(int game, const std::array<uint16_t, ConditionNumberLimit1X2>& states,
                                          uint16_t options, const LinkWorkingCopies& links)
{
    SignConditionSetup setup;
    setup.Game = game;
    setup.PositionCount = game == 2 ? 12 : 13;
    setup.WorkingStates = states;
    setup.Links = links;
    for (const ConditionTestSlot1X2& slot : ConditionTestTable1X2())
        setup.Tests[size_t(slot.Number)] = slot.Test;
    for (const PartTestSlot1X2& slot : PartTestTable1X2()) {
        setup.FirstPartTests[size_t(slot.Number)] = slot.First;
        setup.SecondPartTests[size_t(slot.Number)] = slot.Second;
    }
    BuildRemainingConditionFlags1X2(setup, options);
    return setup;
}
