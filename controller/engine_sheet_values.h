#ifndef ZARN_CONTROLLER_ENGINE_SHEET_VALUES_H
#define ZARN_CONTROLLER_ENGINE_SHEET_VALUES_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Every value the result hook reads of one sheet of the nesting engine, kept
// in the order it was read, each as its bits (a real through double_bits), so
// that the sheet's result record can be built from them afterwards: two
// sheets with the same values give the same record. The takes give back the
// values in the order of the puts; a take past the end gives 0. Kept from
// sheet to sheet, it allocates only while it grows. One thread; copyable.
class t_engine_sheet_values
{
  public:
    // Forgets every value; the next take reads the first put after this.
    void clear();

    void put_real(double value);
    void put_int(int32_t value);
    void put_byte(uint8_t value);
    void put_user(uint64_t value);

    double take_real();
    int32_t take_int();
    uint8_t take_byte();
    uint64_t take_user();

    // The same values put in the same order.
    bool same_as(const t_engine_sheet_values& other) const;

  private:
    std::vector<uint64_t> words;
    size_t next = 0;

    uint64_t take();
};

#endif
