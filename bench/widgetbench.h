#pragma once

// The main of benchmark programs that make windows: the allocator set as the
// program sets it, private folders, the offscreen platform unless another is
// asked for, the application object, the settings keys and the document's
// shared drawing objects.

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "AllocatorSetup.h"
#include "ColorObjects.h"
#include "benchenv.h"

inline int BvnRunWidgetBenchmarks(int argc, char** argv)
{
    BvnKeepLargeBlocksInTheHeap();
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bvnbench-XXXXXX"));
    BvnUsePrivateFolders(root);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BvnInitSettingKeys();
    CFormObjectMaker::InitWnd();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CFormObjectMaker::Destroy();
    return 0;
}
