#ifndef ZARN_PROJECT_ITEM_KIND_H
#define ZARN_PROJECT_ITEM_KIND_H

#include <cstdint>

// The kind byte of parts and stock items; no file holds it.
constexpr uint8_t k_item_bar = 1;   // one-dimensional: a bar or a length cut from one
constexpr uint8_t k_item_sheet = 2; // two-dimensional

#endif
