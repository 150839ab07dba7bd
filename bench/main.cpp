// larkspan-bench: every benchmark of the program in one executable.
#include "app/Modules.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>

// the child process of a cold first opening (bench_mainwindow.cpp)
int RunColdOpen(const QString& window);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // every window by its name, as the program has them
    RegisterModules();
    constexpr const char* kColdOpen = "--cold-open=";
    if (argc == 2 && std::strncmp(argv[1], kColdOpen, std::strlen(kColdOpen)) == 0)
        return RunColdOpen(QString::fromLocal8Bit(argv[1] + std::strlen(kColdOpen)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
