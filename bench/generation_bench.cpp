// Generating the whole output of a form of 1000 elements in the table layout
// (visual editing off) on one page and in the positioned layout (on) on five
// pages, with the multi-script writer and the installation files of the
// source tree. Every page of the table layout writes every element, so a
// table-layout form of several pages would only repeat the whole form. The
// same documents are saved too, as the measure the machine of a run gives:
// read generation as a ratio of the save. Each runs without image buttons
// and with 72 of them (one element in fourteen), whose pictures a first,
// untimed run draws with the machine's fonts and each timed run finds in
// the output, as for a form generated again. Run from a release build:
//   build-rel/bin/generation_bench
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "AllocatorSetup.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "SettingsStore.h"
#include "TextBlock.h"
#include "benchenv.h"
#include "benchform.h"

namespace {

constexpr int kElements = 1000;
constexpr int kPositionedPages = 5;
constexpr int kImageButtons = 72;

// The application settings of the build tree, which point at the
// installation files of the source tree.
void WriteAppSettings()
{
    QJsonObject values;
    for (const auto& [name, value] : genfixtures::RuntimeSettings())
        values.insert(name, value);
    QJsonObject root;
    root.insert(QStringLiteral("values"), values);

    const QString path = CSettingsStore::ResolveFilePath(CSettingsStore::ROOT_APP);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(root).toJson());
    file.close();
    CSettingsStore::Get(CSettingsStore::ROOT_APP).Reload();
}

qint64 FolderBytes(const QString& folder, int& files)
{
    qint64 bytes = 0;
    files = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
        ++files;
    }
    return bytes;
}

// state.range(0): 0 table layout, 1 positioned layout. state.range(1): 0
// the same form generated again and again (an earlier run's files that come
// out the same are kept); 1 a form whose one label changes between runs, as
// after an edit (the page that shows it, and what names it, are written
// anew). state.range(2): the number of image buttons.
void BM_GenerateForm(benchmark::State& state)
{
    const bool positioned = state.range(0) != 0;
    const bool edited = state.range(1) != 0;
    const int pages = positioned ? kPositionedPages : 1;
    std::unique_ptr<CFormData> form =
        genfixtures::BuildLargeForm(kElements, pages, positioned, int(state.range(2)));
    auto* label =
        dynamic_cast<CTextBlock*>(form->GetElementContainer()->GetElementByName(QStringLiteral("field_5")));
    if (!label) {
        state.SkipWithError("the form has no label to edit");
        return;
    }
    QString texts[2];
    label->GetText(texts[0]);
    texts[1] = texts[0] + QStringLiteral(" after an edit");
    QTemporaryDir dir;
    CServerInstallSettings settings;
    CCodeGenOptions* options = settings.GetCodegenOptions();
    options->SetOutputFolder(dir.filePath(QStringLiteral("out")));
    options->SetScriptStyle(2);
    options->InitForm(form.get(), 0);

    const auto generate = [&]() {
        CCodegenOutput output;
        CCodeGenFacade facade(form.get());
        if (facade.GenerateCode(&settings, &output))
            return true;
        state.SkipWithError(("generation failed: " + output.GetErrors().toStdString()).c_str());
        return false;
    };
    // One run before the timing, as the owner's earlier generation: each
    // timed run generates a form generated before (the pictures of image
    // buttons are in the output then), not a first run's drawing of all.
    if (edited)
        label->SetText(texts[1]);
    if (!generate())
        return;
    int run = 0;
    for (auto _ : state) {
        if (edited)
            label->SetText(texts[run++ % 2]);
        if (!generate())
            break;
    }
    int files = 0;
    state.counters["bytes"] = static_cast<double>(FolderBytes(dir.filePath(QStringLiteral("out")), files));
    state.counters["files"] = files;
    state.counters["pages"] = pages;
}

// The document of BM_GenerateForm saved as a project file.
void BM_SaveForm(benchmark::State& state)
{
    const bool positioned = state.range(0) != 0;
    std::unique_ptr<CFormData> form = genfixtures::BuildLargeForm(
        kElements, positioned ? kPositionedPages : 1, positioned, int(state.range(1)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.zqt"));
    for (auto _ : state)
        benchform::SaveDocument(*form, path);
}

BENCHMARK(BM_GenerateForm)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, kImageButtons}})
    ->ArgNames({"positioned", "edited", "imagebuttons"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveForm)
    ->ArgsProduct({{0, 1}, {0, kImageButtons}})
    ->ArgNames({"positioned", "imagebuttons"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As the program runs: see AllocatorSetup.h.
    BvnKeepLargeBlocksInTheHeap();
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bvnbench-XXXXXX"));
    BvnUsePrivateFolders(root);
    // The pictures of image buttons are drawn with the fonts of a Qt Gui
    // application, as in the designer (offscreen unless a platform is set).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BvnInitSettingKeys();
    WriteAppSettings();
    CFormObjectMaker::InitWnd();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CFormObjectMaker::Destroy();
    return 0;
}
