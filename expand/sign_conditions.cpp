// The tables of the sign games' condition tests and the working copies of a run. Each condition
// kind, when it is built, puts its test into its slot here (or at start through the table).
#include "expand/sign_conditions.h"

#include "expand/expansion_state.h"

std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2>& ConditionTestTable1X2()
{
    static std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2> table = {{
        {2, nullptr, TGame::None},   // "Presenze Segni 1,X,2"
        {3, nullptr, TGame::None},   // "Formule C-P-D Segni 1,X,2"
        {4, nullptr, TGame::None},   // "Consecutività Segni 1,X,2"
        {5, nullptr, TGame::None},   // "Interruzioni Segni 1,X,2"
        {6, nullptr, TGame::None},   // "Simmetrie Segni 1,X,2"
        {7, nullptr, TGame::None},   // "Paralleli Segni 1,X,2"
        {8, nullptr, TGame::None},   // "Simmetrie+Paralleli Segni 1,X,2"
        {9, nullptr, TGame::None},   // "Convergenza Circolare Segni 1,X,2"
        {10, nullptr, TGame::None},  // "Ripetizioni Segni 1,X,2"
        {11, nullptr, TGame::None},  // "Numero Seq. Monot. Segni 1,X,2"
        {12, nullptr, TGame::None},  // "Lunghezza Seq. Monot. Segni 1,X,2"
        {13, nullptr, TGame::None},  // "Accoppiate Segni 1,X,2"
        {14, nullptr, TGame::None},  // "Terzine Segni 1,X,2"
        {15, nullptr, TGame::None},  // "Quartine Segni 1,X,2"
        {16, nullptr, TGame::None},  // "Colonne Filtro"
        {17, nullptr, TGame::None},  // "Colonne a Punti Squadra"
        {18, nullptr, TGame::None},  // "Colonne a Pesi"
        {19, nullptr, TGame::None},  // "Sequele Filtro"
        {20, nullptr, TGame::None},  // "Somma Percentuali Tecniche"
        {21, nullptr, TGame::None},  // "Somma Logaritmi Tecniche"
        {22, nullptr, TGame::None},  // "Presenze Segni B,V,S"
        {23, nullptr, TGame::None},  // "Formule C-P-D Segni B,V,S"
        {24, nullptr, TGame::None},  // "Consecutività Segni B,V,S"
        {25, nullptr, TGame::None},  // "Interruzioni Segni B,V,S"
        {26, nullptr, TGame::Totocalcio},  // "Filtri Futuro"
        {27, nullptr, TGame::Totocalcio},  // "Filtri Section"
        {28, nullptr, TGame::Totip},  // "Accoppiate Totip"
        {30, nullptr, TGame::None},  // "Quote di Vincita 1a Categoria"
        {31, nullptr, TGame::None},  // "Quote di Vincita 2a Categoria"
    }};
    return table;
}

std::array<PartTestSlot1X2, PartTestSlotCount1X2>& PartTestTable1X2()
{
    static std::array<PartTestSlot1X2, PartTestSlotCount1X2> table = {{
        {ConditionPresences1X2, nullptr, nullptr, TGame::None},
        {ConditionConsecutiveness1X2, nullptr, nullptr, TGame::None},
        {ConditionInterruptions1X2, nullptr, nullptr, TGame::None},
        {ConditionFilterColumns1X2, nullptr, nullptr, TGame::None},
        {ConditionPointsColumns1X2, nullptr, nullptr, TGame::None},
        {ConditionFuturoGroups, nullptr, nullptr, TGame::Totocalcio},
        {ConditionMatchPairsTotip, nullptr, nullptr, TGame::Totip},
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

SignConditionSetup MakeSignConditionSetup(TGame game, const std::array<uint16_t, ConditionNumberLimit1X2>& states,
                                          uint16_t options, const LinkWorkingCopies& links)
{
    SignConditionSetup setup;
    setup.Game = game;
    setup.PositionCount = GameFacts(game).Positions;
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
