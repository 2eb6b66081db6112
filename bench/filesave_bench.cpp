// File > Save and opening a project of 1000 elements as the designer does
// them (the document's own save and open: the project written beside and
// put in place synced, the recent files stored in the user settings, the
// preview folder made). Saving by turns under two names moves each save to
// the top of the recent files, so every save of that kind also changes the
// settings; saving again under the same name changes only the project.
// Opening two projects by turns does the same for the open. The save and
// the open beside 20,000 other (hidden) files show what looking for what a
// cut save left costs where the folder is full. Run from a release build:
//   build-rel/bin/filesave_bench
#include <benchmark/benchmark.h>

#include <QFile>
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

// Fills folder with count empty hidden files, as a busy projects folder.
bool FillFolder(const QTemporaryDir& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile file(folder.filePath(QStringLiteral(".other-%1.zqt").arg(i)));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

void BM_FileSaveBesideFiles(benchmark::State& state)
{
    SClassFactoryScope services;
    QTemporaryDir folder;
    if (!FillFolder(folder, int(state.range(0)))) {
        state.SkipWithError("the folder was not filled");
        return;
    }
    CQuillworksDoc doc;
    doc.NewDocument();
    benchform::FillBigForm(doc.GetFormData());
    if (!doc.DoSave(folder.filePath(QStringLiteral("save.zqt")))) {
        state.SkipWithError("the project was not saved");
        return;
    }
    for (auto _ : state) {
        if (!doc.DoFileSave()) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
}

void BM_OpenProjectBesideFiles(benchmark::State& state)
{
    SClassFactoryScope services;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("open.zqt"));
    {
        CQuillworksDoc doc;
        doc.NewDocument();
        benchform::FillBigForm(doc.GetFormData());
        if (!doc.DoSave(path) || !FillFolder(folder, int(state.range(0)))) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
    CQuillworksDoc doc;
    for (auto _ : state) {
        if (!doc.OpenDocument(path)) {
            state.SkipWithError("the project was not opened");
            return;
        }
    }
}

BENCHMARK(BM_FileSaveBesideFiles)->Arg(0)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProjectBesideFiles)->Arg(0)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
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
