#pragma once
// The main of a benchmark program that makes widgets: one application, no display needed.

#include <QApplication>
#include <benchmark/benchmark.h>

namespace tarvo::bench {

inline int runOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tarvo::bench
