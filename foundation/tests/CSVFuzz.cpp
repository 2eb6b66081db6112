// Fuzz entry point of the CSV reader: any input must parse without a crash, a
// hang or a read out of bounds, and fields only ever hold characters of the
// input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CSVReader.h"
#include "ItemsNValues.h"

namespace {
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "csv_fuzz: %s\n", what);
        std::abort();
    }
}

// Parsing drops characters (quotes, carriage returns, separators) but never
// makes new ones.
void CheckRecords(const CCSVRecords& records, const QString& text)
{
    qsizetype total = 0;
    for (int i = 0; i < records.GetSize(); ++i) {
        const CStringArrayEx* row = records.GetAt(i);
        Check(row != nullptr, "missing row");
        Check(!row->isEmpty(), "row without a field");
        for (const QString& field : *row)
            total += field.size();
    }
    Check(total <= text.size(), "fields longer than the input");
}

void Items(const QString& text, bool groups)
{
    CItemsNValues items(groups);
    const bool any = items.Parse(text);
    Check(any == (items.GetItemCount() > 0), "Parse disagrees with the item count");
    for (int i = -1; i <= items.GetItemCount(); ++i) {
        const QString name = items.GetNameAt(i);
        const QString value = items.GetValueAt(i);
        items.IsSelectedAt(i);
        if (groups && i >= 0 && i < items.GetItemCount())
            Check(!name.isEmpty(), "a blank item survived the group filter");
        if (i < 0 || i >= items.GetItemCount())
            Check(name.isEmpty() && value.isEmpty(), "an item outside the list");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + "/csvfuzz-XXXXXX");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    for (bool trim : {false, true}) {
        CCSVRecords records;
        CCSVFacade facade;
        facade.SetTrimSpaces(trim);
        Check(facade.ParseCSVString(text, &records), "ParseCSVString failed");
        CheckRecords(records, text);
    }
    Items(text, false);
    Items(text, true);

    // From a file, as the list files are read: UTF-16 after its mark, else UTF-8.
    if (dir.isValid()) {
        const QString path = dir.filePath("input.csv");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()) {
            file.close();
            CCSVRecords records;
            CCSVFacade facade;
            Check(facade.ParseCSVFile(path, &records), "ParseCSVFile failed on a readable file");
            // UTF-16 input has at most half as many characters as bytes.
            qsizetype total = 0;
            for (int i = 0; i < records.GetSize(); ++i)
                for (const QString& field : *records.GetAt(i))
                    total += field.size();
            Check(total <= bytes.size(), "fields longer than the file");
        }
    }
    return 0;
}
