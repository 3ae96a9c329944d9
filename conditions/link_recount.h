// The recount of the current game's Links and recovery levels over its active conditions.
#pragma once

#include "conditions/link_checks.h"
