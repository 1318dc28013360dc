#ifndef ZARN_BENCH_ZARN_RUN_USAGE_H
#define ZARN_BENCH_ZARN_RUN_USAGE_H

// Processor time and peak memory of this process (getrusage). Each bench run
// is its own process, so the peak is the run's peak (reading the instance
// included). Main thread only.
class t_run_usage
{
  public:
    // Takes the starting processor time.
    t_run_usage();
    // User plus system seconds since construction.
    double cpu_seconds() const;
    // Largest resident set of the process so far, in MiB.
    static double peak_mib();

  private:
    double start_;
};

#endif
