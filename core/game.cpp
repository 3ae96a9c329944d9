// A game as text.
#include "core/game.h"

#include <ostream>

std::ostream& operator<<(std::ostream& os, TGame game)
{
    return os << GameNumber(game);
}
