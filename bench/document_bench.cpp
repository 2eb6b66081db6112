// Saving and loading a whole form document of 1000 elements of mixed kinds,
// with rules (some conditional), ten pages with two conditional sections
// each, and every element placed on a page. Goal: each under 20 ms. Run from a
// release build:
//   build-rel/bin/document_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "AllocatorSetup.h"
#include "BetterTextArchiver.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "InvalidArgException.h"
#include "WinFile.h"
#include "benchenv.h"
#include "benchform.h"

namespace {

using benchform::BuildDocument;
using benchform::SaveDocument;

void LoadDocument(CFormData& form, const QString& path)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    ar.OpenFile(path);
    QString sign, version, progname;
    ar.ReadHeader(sign, version, progname);
    form.Load(&archiver, 0);
    archiver.Close();
}

struct SFixture
{
    QTemporaryDir dir;
    std::unique_ptr<CFormData> form = BuildDocument();
    QString path = dir.filePath(QStringLiteral("big.zqt"));
    SFixture() { SaveDocument(*form, path); }
};

// Made in main after the colour objects, and gone before them.
SFixture* g_fixture = nullptr;

SFixture& Fixture()
{
    return *g_fixture;
}

template <class F> void Guarded(benchmark::State& state, F body)
{
    try {
        body();
    } catch (CArchiverExcepion* e) {
        state.SkipWithError(("archive error " + std::to_string(e->GetError())).c_str());
        delete e;
    } catch (CFormDataException* e) {
        state.SkipWithError(("document error " + std::to_string(e->GetError())).c_str());
        delete e;
    } catch (const CInvalidArgException& e) {
        state.SkipWithError(e.what());
    }
}

void BM_DocumentSave(benchmark::State& state)
{
    SFixture& fixture = Fixture();
    const QString path = fixture.dir.filePath(QStringLiteral("save.zqt"));
    for (auto _ : state)
        Guarded(state, [&] { SaveDocument(*fixture.form, path); });
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

// A fresh document each time: loading is meant for one.
void BM_DocumentLoad(benchmark::State& state)
{
    SFixture& fixture = Fixture();
    int count = 0;
    for (auto _ : state) {
        Guarded(state, [&] {
            CFormData form;
            LoadDocument(form, fixture.path);
            count = form.GetElementContainer()->GetElementCount();
        });
    }
    state.counters["elements"] = count;
}

BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As the program runs: see AllocatorSetup.h.
    BvnKeepLargeBlocksInTheHeap();
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bvnbench-XXXXXX"));
    BvnUsePrivateFolders(root);
    QCoreApplication app(argc, argv);
    BvnInitSettingKeys();
    CFormObjectMaker::InitWnd();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        SFixture fixture;
        g_fixture = &fixture;
        benchmark::RunSpecifiedBenchmarks();
        g_fixture = nullptr;
    }
    benchmark::Shutdown();
    CFormObjectMaker::Destroy();
    return 0;
}
