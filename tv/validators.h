// All the validators an input line may hold.
#pragma once

#include "tv/filter_validator.h"
#include "tv/lookup_validator.h"
#include "tv/picture_validator.h"
#include "tv/validator.h"
