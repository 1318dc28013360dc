#ifndef ZARN_NESTING_LAID_ALIKE_H
#define ZARN_NESTING_LAID_ALIKE_H

struct TNestSheetResult;
struct TNestStock;

// Whether two sheets are laid exactly alike: as many pieces, and piece by
// piece the same kind and the same outline and holes to the bit
// (same_bits), each hole with the same requests and trim. Which parts the
// pieces are (their index and the caller's values) is not compared: the
// copies of a layout on equal sheets differ in that alone.
bool SheetsLaidAlike(const TNestSheetResult& a, const TNestSheetResult& b);

// Whether two stocks have the same kind, outline, holes and trim margin to
// the bit (as the engine was given them; the caller's values and priority
// are not compared).
bool StocksCutAlike(const TNestStock& a, const TNestStock& b);

#endif
