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
// signature, except for a Totogol file read with forceLatestVersion: that one is read as version 8
// whatever its signature holds, and a content that is not of that layout is damage.
TSystemReadResult ReadSystemImage(TStream& s, TGame game, TSystemImage& image, bool forceLatestVersion = false);

// The Totogol files dated 24 November to 31 December 1998 were written in the current layout under
// a signature that does not match it.
bool TotogolDateForcesLatestVersion(int year, int month, int day);

// The length bytes of the text fields of the comment (four lines of string[60]) cut to their field.
void BoundCommentTexts(TBetSystemComment& comment);

// The version the last read took the file for (for the tests of the layouts).
int LastReadSystemFileVersion();
