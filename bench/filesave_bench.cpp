// File > Save and opening a project of 1000 elements as the designer does
// them (the document's own save and open: the project written beside and
// put in place synced, the recent files stored in the user settings, the
// preview folder made). Saving by turns under two names moves each save to
// the top of the recent files, so every save of that kind also changes the
// settings; saving again under the same name changes only the project.
// Opening two projects by turns does the same for the open. Run from a
// release build:
//   build-rel/bin/filesave_bench
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "ClassFactoryScope.h"
#include "QuillworksDoc.h"
#include "benchform.h"
#include "widgetbench.h"

namespace {
void BM_FileSave(benchmark::State& state)
{
    const bool turns = state.range(0) != 0;
    SClassFactoryScope services;
    QTemporaryDir folder;
    CQuillworksDoc doc;
    doc.NewDocument();
    benchform::FillBigForm(doc.GetFormData());
    const QString paths[] = {folder.filePath(QStringLiteral("save-a.zqt")),
                             folder.filePath(QStringLiteral("save-b.zqt"))};
    if (!doc.DoSave(paths[0]) || !doc.DoSave(paths[1])) {
        state.SkipWithError("the project was not saved");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        const bool saved = turns ? doc.DoSave(paths[turn++ % 2]) : doc.DoFileSave();
        if (!saved) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
}

void BM_OpenProject(benchmark::State& state)
{
    SClassFactoryScope services;
    QTemporaryDir folder;
    const QString paths[] = {folder.filePath(QStringLiteral("open-a.zqt")),
                             folder.filePath(QStringLiteral("open-b.zqt"))};
    {
        CQuillworksDoc doc;
        doc.NewDocument();
        benchform::FillBigForm(doc.GetFormData());
        if (!doc.DoSave(paths[0]) || !doc.DoSave(paths[1])) {
            state.SkipWithError("the projects were not saved");
            return;
        }
    }
    CQuillworksDoc doc;
    int turn = 0;
    for (auto _ : state) {
        if (!doc.OpenDocument(paths[turn++ % 2])) {
            state.SkipWithError("the project was not opened");
            return;
        }
    }
}

BENCHMARK(BM_FileSave)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("two_names_by_turns")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BvnRunWidgetBenchmarks(argc, argv);
}
