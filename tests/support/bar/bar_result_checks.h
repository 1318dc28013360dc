#ifndef ZARN_TESTS_SUPPORT_BAR_BAR_RESULT_CHECKS_H
#define ZARN_TESTS_SUPPORT_BAR_BAR_RESULT_CHECKS_H

#include <string>

class TMorvek;

// The validity of a bar engine's result, read through its getters; call it
// inside the finish (or sweep-pass) callback, the only time a result exists.
// It holds when:
//  - every placed demand record lies in exactly one bar, and
//    GetDemandPiecePlacement names that bar and its repository record (and
//    -1, -1 for a piece in no bar);
//  - no repository record is cut twice, and GetRepositoryPieceUse gives each
//    record's bar (-1 for records not cut);
//  - every placed piece can exist: a length above 0, and end cuts that do
//    not cross inside the profile (its shorter long edge, the length less
//    the mitres of Width that lean one way, is not below 0 beyond 1e-5);
//  - get_NumberOfPlacedPieces equals the pieces in the bars;
//  - get_TotalWaste and get_TotalCost equal the sums over the bars within 1e-6;
//  - a bar of square pieces holds their lengths plus one BladeWidth between
//    neighbours within its stock length;
//  - every piece's reported position lies within its bar's stock length and
//    spans the piece's length, and each piece starts no closer to the one
//    before it than the blade between them allows, less the overlap of a
//    mitre the two share (ends after their turns, Width and BladeWidth of
//    the engine), all within 1e-5.
// Returns an empty text when all hold, else the first fault in words.
std::string check_bar_result(const TMorvek& engine);

#endif
