// Reading a system file of any version into an image, with every size, count and length byte of the
// file held to what the file can give.
#pragma once

#include "core/game.h"
#include "systems/system_image.h"
#include "tv/stream.h"

enum class TSystemReadResult {
    Read,
    Incompatible,  // not one of the seven signatures
    Damaged,       // too short, or holding what no writer writes
};

// Reads the game's file from the stream's start into image (made afresh). The version comes from the
// signature; a Totogol file whose layout is that of version 8 under an older or unknown signature (as
// some were written) is read as version 8, which the file's content alone decides.
TSystemReadResult ReadSystemImage(TStream& s, TGame game, TSystemImage& image);

// The length bytes of the text fields of the comment (four lines of string[60]) cut to their field.
void BoundCommentTexts(TBetSystemComment& comment);

// The version the last read took the file for (for the tests of the layouts).
int LastReadSystemFileVersion();
