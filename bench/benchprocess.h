#pragma once

#include "benchsubject.h"

#include <functional>

// The measured process, the program's or the floor's. Its one argument says what to measure:
//   startup  shows the window and prints "painted" once its first frame is painted
//   memory   then ticks 100,000 times, printing "rss TICKS KIB" after 1,000 and 100,000
//            ticks and "peak KIB" at the end
//   widgets  prints "widgets COUNT": how many widgets the shown window is made of
// It returns the process's exit code.
int runBenchProcess(const QStringList &arguments, const std::function<BenchSubject()> &makeSubject);

// Resident memory now, and at its peak, in KiB; 0 where the system does not say.
long residentKiB();
long peakResidentKiB();
