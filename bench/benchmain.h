#pragma once
#include "app/db/class_adoengine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The benchmarks' main: the registered benchmarks inside a Qt application
// (a QApplication for the benchmarks of windows); the program-wide engine's
// connection is dropped before the end.
template <typename Application = QCoreApplication>
int runBenchmarks(int argc, char **argv)
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    AdoEngine().Db.Disconnect();
    benchmark::Shutdown();
    return 0;
}
