#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "VirtualGridCtrl.h"

class QFile;

// The submissions of downloaded data files (CSV, UTF-8 or UTF-16 after its
// mark) as the data viewer shows them, read from the files when asked for:
// only where each row begins is kept. Each file's first row names its
// columns: a form that gained or lost a field starts a new file with other
// headings. The columns of all files are matched by name (the second of two
// columns of one name with the other's second); a column that only some
// files have stands beside its neighbours of the file that has it, and is
// empty in the rows of the others. The files must stay as they are while
// the rows are read.
class CDataFileRows : public IGridRowSource
{
public:
    CDataFileRows();
    CDataFileRows(const CDataFileRows&) = delete;
    CDataFileRows& operator=(const CDataFileRows&) = delete;
    ~CDataFileRows() override;

    // Finds the rows of the files in that order; a file that cannot be
    // read adds none.
    void Open(const QStringList& paths);
    // Lets go of the files and of what was kept of them.
    void Close();

    // The columns' names; empty when no file had a row.
    QStringList GetHeadings() const { return m_headings; }
    int GetRecordCount() const override { return m_nRecords; }
    QStringList GetRecord(int record) const override;
    void ReadColumn(int column, const std::function<void(int, const QString&)>& take) const override;

private:
    struct SFile;
    // The viewer's columns from the files' headings, and where each file
    // has them.
    void MatchColumns();
    // The file's row that holds record, or null.
    const SFile* FileOf(int record, qsizetype& row) const;
    // The fields of the file's row (counted from its first).
    static QStringList ReadRow(const SFile& file, qsizetype row);
    static QString DecodeRow(const SFile& file, const QByteArray& bytes);
    static QStringList ParseRow(const SFile& file, const QByteArray& bytes);
    // The field of the row's text at column, as ParseRow would give it.
    static QString FieldOfRow(QStringView text, int column);

    std::vector<std::unique_ptr<SFile>> m_files;
    QStringList m_headings;
    int m_nRecords = 0;
};
