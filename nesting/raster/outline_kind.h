#ifndef ZARN_NESTING_OUTLINE_KIND_H
#define ZARN_NESTING_OUTLINE_KIND_H

#include <cstdint>

// The kind of a nesting outline: the `type` of part and stock records, the
// `kind` of placed pieces and holes, and the kind the optimizer's setters and
// getters pass. The values are those the records and callers store; the
// enumeration is unscoped so that these names compare with the stored u8 or
// i32 value as it is.
enum t_outline_kind : uint8_t
{
    k_outline_polygon = 0,
    k_outline_circle = 1,
    k_outline_unset = 0xFF // a record that has no outline yet
};

#endif
