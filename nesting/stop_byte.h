#ifndef ZARN_NESTING_STOP_BYTE_H
#define ZARN_NESTING_STOP_BYTE_H

#include <atomic>
#include <cstdint>

// The engine's stop byte: 0 while a run may go on. Stop may be asked from
// another thread than the run's, so the byte is atomic; the long loops of the
// preparation read it every few milliseconds of work.
typedef std::atomic<uint8_t> TStopByte;

#endif
