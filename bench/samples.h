// The sample buffers of the frame benchmarks.
//
// A trace is as long on screen as the time its samples span (20 pixels a
// second), so a program that repaints more slowly would draw longer traces,
// and more costly ones, than a program that repaints fast: a comparison of
// two programs would then compare two different pictures. Every benchmark
// program therefore keeps its samples SAMPLE_SECONDS apart, as a program
// repainting 60 times a second would, and all of them draw the same
// geometry whatever their own frame rate.
#ifndef ORBELUNE_BENCH_SAMPLES_H
#define ORBELUNE_BENCH_SAMPLES_H

#include "unitcircle.h"

namespace bench {

constexpr double SAMPLE_SECONDS = 1.0 / 60;

// Puts every sample before the newest two SAMPLE_SECONDS before the next one,
// counting back from the one before the newest; the newest keeps the time
// it was taken at, so the read-outs of the last step stay the program's own.
void space_samples(unitcircle::State &s);

}  // namespace bench

#endif
