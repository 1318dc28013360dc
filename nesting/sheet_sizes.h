#ifndef ZARN_NESTING_SHEET_SIZES_H
#define ZARN_NESTING_SHEET_SIZES_H

#include <cstdint>
#include <vector>

// How a run can use one of its stocks.
constexpr uint8_t k_sheet_usable = 0;
// Too long for the x units or too tall for the rows at the resolution.
constexpr uint8_t k_sheet_beyond_raster = 1;
constexpr uint8_t k_sheet_outline_refused = 2; // its outlines cannot be cut as drawn (outline_screening.h)
constexpr int32_t k_sheet_uses = 3;

// The box sizes of a run's stocks in the engine frame, in drawing units, by
// how the run can use them: what a part left unplaced is measured against to
// tell why. Owns its vectors; copies as a value. Fill with Add, then Finish;
// Fits is meaningful only after Finish.
struct TSheetSizes
{
    struct TSize
    {
        double length; // along the raster rows (x)
        double width;  // across them (y)
    };

    // Per use: after Finish only the sizes that no other of that use exceeds
    // in both length and width (a part that fits none of them fits none of
    // that use), longest first.
    std::vector<TSize> by_use[k_sheet_uses];

    void Clear();
    // use is one of k_sheet_...; any other is ignored.
    void Add(double length, double width, uint8_t use);
    void Finish();
    // Whether a box of length by width fits some stock of that use, allowing
    // along more in length and across more in width.
    bool Fits(uint8_t use, double length, double width, double along, double across) const;
};

#endif
