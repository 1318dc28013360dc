#ifndef ZARN_BAR_LP_PATTERN_RUN_OWNER_H
#define ZARN_BAR_LP_PATTERN_RUN_OWNER_H

#include <atomic>
#include <cstdint>

// What a long pattern run asks of the engine that owns it, so that the LP core
// needs nothing more of the engine. ProgressAndStopped reports progress (the
// owner may ask for a stop there) and tells whether the run is to end;
// StopByte is the byte a stop sets, for the loops that poll it without
// reporting, and lives as long as the owner. Both are called on the run's
// thread. Not deleted through this interface.
class TPatternRunOwner
{
  public:
    virtual bool ProgressAndStopped() = 0;
    virtual const std::atomic<uint8_t>* StopByte() const = 0;

  protected:
    ~TPatternRunOwner() = default;
};

#endif
