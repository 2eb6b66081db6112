// Writing and reading an archive of about 20 MB, against reading and writing
// the same bytes raw (whole file, UTF-8, lines). Run from a release build:
//   build-rel/bin/archive_bench
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringTokenizer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "AllocatorSetup.h"
#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "StringArrayEx.h"
#include "WinFile.h"

namespace {
// One element of a made-up form: the mix of keys a real document holds.
struct SElement
{
    QString name;
    QString caption;
    QString help;     // several lines
    QString longText; // empty, or a line long enough to be wrapped
    CStringArrayEx items;
    qint32 numbers[10];
    double ratios[3];
};

// ReadDocument loops by this number too, because the document stores no element count. One element
// in ten has a long text, so 2,100 texts of about 5,000 characters make up some 10.5 MB of the
// archive.
constexpr int kElements = 21000;

const QList<SElement>& Elements()
{
    // Built once, on the first call, and shared from then on. Files() triggers that call while it
    // writes its archive, so making the data isn't part of a measured loop.
    static const QList<SElement> elements = [] {
        QList<SElement> list;
        list.reserve(kElements);
        for (int i = 0; i < kElements; ++i) {
            SElement e;
            e.name = QStringLiteral("field_%1").arg(i);
            // The characters outside ASCII take two or three bytes each in UTF-8, so the
            // conversion has more to do than copy single bytes.
            e.caption = QString::fromUtf8("Caption of the field number %1 (Größe €)").arg(i);
            e.help = QStringLiteral("First line of the help text for field %1.\n"
                                    "A second line that explains a little more about it.\n"
                                    "\n"
                                    "A last line after an empty one.")
                         .arg(i);
            // Lengths run from 5000 to 5006 and the letter changes with i: for i = 30 it is 5002
            // times 'e'. The other nine elements in ten keep an empty text.
            if (i % 10 == 0)
                e.longText = QString(5000 + i % 7, QChar(u'a' + i % 26));
            for (int k = 0; k < 5; ++k)
                e.items << QStringLiteral("Item %1 of list %2").arg(k).arg(i);
            // For i = 3 and k = 2 this gives 111 + 2002 = 2113. The remainder stays below 100000,
            // so the tenth number is always negative: for i = 0 it is 9009 - 16777216 = -16768207.
            for (int k = 0; k < 10; ++k)
                e.numbers[k] = (i * 37 + k * 1001) % 100000 - (k == 9 ? 16777216 : 0);
            // Dividing by 7 gives mostly fractions without a short decimal form, so writing and
            // parsing them takes many digits: i = 10 gives about 1.43, 2.43 and 3.43.
            for (int k = 0; k < 3; ++k)
                e.ratios[k] = (i % 1000) / 7.0 + k;
            list << e;
        }
        return list;
    }();
    return elements;
}

// Keys as the model's classes hold them: literals that need no conversion.
const QString kNumberKeys[10] = {"left",     "top",    "right", "bottom", "zorder",
                                 "tabindex", "maxlen", "width", "height", "color"};
const QString kRatioKeys[3] = {"ratio", "scale", "opacity"};

// The sequence of keys and nested objects here is the one ReadDocument follows, so a change in one
// needs the same change in the other. The inner object is closed before the items are saved, which
// makes them part of the outer TextBox.
void WriteDocument(CEnhArchiver& a)
{
    a.WriteHeader(QStringLiteral("quillworks"), CEnhArchiver::CreateVersion(1, 31),
                  QStringLiteral("Brevanto Forms 4.0"));
    a.StartSavingObject(QStringLiteral("formdata"), 7);
    for (const SElement& e : Elements()) {
        a.StartSavingObject(QStringLiteral("TextBox"), 3);
        a.StartSavingObject(QStringLiteral("PrimitiveFormElement"), 2);
        a.Save(QStringLiteral("name"), e.name);
        a.Save(QStringLiteral("caption"), e.caption);
        a.Save(QStringLiteral("help"), e.help);
        a.Save(QStringLiteral("longtext"), e.longText);
        for (int k = 0; k < 10; ++k)
            a.Save(kNumberKeys[k], e.numbers[k]);
        for (int k = 0; k < 3; ++k)
            a.SaveDouble(kRatioKeys[k], e.ratios[k]);
        a.EndSavingObject(QStringLiteral("PrimitiveFormElement"));
        // The list is passed by non-const pointer although the elements are const. They are shared
        // by all passes, so saving must leave them as they are.
        a.Save(QStringLiteral("items"), const_cast<CStringArrayEx*>(&e.items));
        a.EndSavingObject(QStringLiteral("TextBox"));
    }
    a.EndSavingObject(QStringLiteral("formdata"));
}

// Loads in the order WriteDocument saved and folds numbers, truncated ratios and text lengths into
// one sum. Returning that sum gives the caller something to keep alive, so the loading can't be
// dropped as unused work. The object versions are read into v but not compared.
qint64 ReadDocument(CEnhArchiver& a)
{
    QString sign, version, progname, name, caption, help, longText;
    int v = 0;
    qint64 check = 0;
    a.ReadHeader(sign, version, progname);
    a.StartLoadingObject(QStringLiteral("formdata"), &v);
    for (int i = 0; i < kElements; ++i) {
        a.StartLoadingObject(QStringLiteral("TextBox"), &v);
        a.StartLoadingObject(QStringLiteral("PrimitiveFormElement"), &v);
        a.Load(QStringLiteral("name"), name);
        a.Load(QStringLiteral("caption"), caption);
        a.Load(QStringLiteral("help"), help);
        a.Load(QStringLiteral("longtext"), longText);
        for (int k = 0; k < 10; ++k) {
            qint32 n = 0;
            a.Load(kNumberKeys[k], n);
            check += n;
        }
        for (int k = 0; k < 3; ++k) {
            double d = 0;
            a.LoadDouble(kRatioKeys[k], d);
            check += qint64(d);
        }
        a.EndLoadingObject(QStringLiteral("PrimitiveFormElement"));
        // A new list for each element, so no items of the one before can carry over into the
        // count.
        CStringArrayEx items;
        a.Load(QStringLiteral("items"), &items);
        a.EndLoadingObject(QStringLiteral("TextBox"));
        check += name.size() + caption.size() + help.size() + longText.size() + items.size();
    }
    a.EndLoadingObject(QStringLiteral("formdata"));
    return check;
}

// Holds the reference archive for the read benchmarks and its bytes for the raw write and the
// throughput figures. The folder is declared first, so it exists before the constructor body asks
// it for a path, and it is removed with this object.
struct SFiles
{
    QTemporaryDir dir;
    QString archive;
    QByteArray bytes;
    SFiles()
    {
        archive = dir.filePath("bench.zqt");
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver a(&archiver);
        a.CreateFileW(archive);
        WriteDocument(a);
        // Closed before the file is opened again below, so that the bytes read back are those of
        // the finished archive.
        archiver.Close();
        QFile f(archive);
        // Without these bytes there is nothing to compare against, so the program ends here.
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        bytes = f.readAll();
    }
};

SFiles& Files()
{
    // Created on the first call. main makes that call before it runs the benchmarks, which keeps
    // the setup out of their timings.
    static SFiles files;
    return files;
}

// Runs one pass and turns an archiver error into a benchmark error carrying its text. The
// exception is thrown as a pointer, so the handler has to delete it after taking the message.
template <class F> void Guarded(benchmark::State& state, F body)
{
    try {
        body();
    } catch (CArchiverExcepion* e) {
        state.SkipWithError(e->GetErrorString().toStdString().c_str());
        delete e;
    }
}

void BM_ArchiveWrite(benchmark::State& state)
{
    SFiles& files = Files();
    const QString path = files.dir.filePath("write.zqt");
    for (auto _ : state) {
        Guarded(state, [&] {
            // The file and both archiver layers are made anew in each pass, and opening and
            // closing are timed along with the writing. Each pass writes to the same path.
            CWinFile file;
            CBetterTextArchiver archiver(&file, QString());
            CEnhArchiver a(&archiver);
            a.CreateFileW(path);
            WriteDocument(a);
            archiver.Close();
        });
    }
    // The size is that of the reference archive, which fits because the same WriteDocument
    // produced both files.
    state.SetBytesProcessed(state.iterations() * files.bytes.size());
}

void BM_ArchiveRead(benchmark::State& state)
{
    SFiles& files = Files();
    for (auto _ : state) {
        Guarded(state, [&] {
            CWinFile file;
            CBetterTextArchiver archiver(&file, QString());
            CEnhArchiver a(&archiver);
            a.OpenFile(files.archive);
            // Keeps the sum, and with it the loading, from being optimized away.
            benchmark::DoNotOptimize(ReadDocument(a));
            archiver.Close();
        });
    }
    state.SetBytesProcessed(state.iterations() * files.bytes.size());
}

// The same bytes in one write.
void BM_RawWrite(benchmark::State& state)
{
    SFiles& files = Files();
    const QString path = files.dir.filePath("raw.zqt");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(files.bytes) != files.bytes.size())
            state.SkipWithError("raw write failed");
        // Closing inside the loop puts the handing over of any bytes QFile still buffers into the
        // measured time.
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * files.bytes.size());
}

// Whole-file read, UTF-8 decode, split into a list of lines.
void BM_RawRead(benchmark::State& state)
{
    SFiles& files = Files();
    for (auto _ : state) {
        QFile file(files.archive);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("raw read failed");
        const QString text = QString::fromUtf8(file.readAll());
        // Each line becomes a QString of its own; this copying is the cost that BM_RawReadViews
        // leaves out.
        const QStringList lines = text.split(u'\n');
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * files.bytes.size());
}

// The same, with the lines only found (views), not copied.
void BM_RawReadViews(benchmark::State& state)
{
    SFiles& files = Files();
    for (auto _ : state) {
        QFile file(files.archive);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("raw read failed");
        const QString text = QString::fromUtf8(file.readAll());
        qsizetype count = 0;
        // The views point into text, which therefore has to outlive the loop. Adding up their
        // lengths gives a result that depends on every line found.
        for (QStringView line : QStringTokenizer(text, u'\n'))
            count += line.size();
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * files.bytes.size());
}
} // namespace

// Benchmarks run in the order of registration, so each archive figure is printed next to its raw
// counterpart.
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadViews)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // As the program runs: see AllocatorSetup.h.
    BvnKeepLargeBlocksInTheHeap();
    // Takes the library's own options out of argv. Anything left over is reported as unknown and
    // ends the program before the archive is built.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The first call, which generates the elements and writes the archive ahead of all measuring.
    const SFiles& files = Files();
    std::printf("archive: %.1f MB, %lld lines\n", files.bytes.size() / 1e6,
                static_cast<long long>(files.bytes.count('\n')));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
