#include "DataFileRows.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <optional>

#include "CSVReader.h"

namespace {
// What is read from a file at once while its rows are found or read in
// order.
constexpr qint64 kBlock = qint64(4) << 20;

// Takes the one row a record's text holds.
class CFirstRow : public ICSVOutputReceiver
{
public:
    void ReceiveRow(CStringArrayEx& row) override
    {
        if (!m_bTaken)
            m_row = row;
        m_bTaken = true;
    }
    QStringList m_row;
    bool m_bTaken = false;
};
} // namespace

struct CDataFileRows::SFile
{
    // Where each row begins, in bytes, and after them where the last ends.
    std::vector<qint64> starts;
    // Rows of the file that are records: all but the heading row.
    qsizetype firstRow = 0;
    // The number of the file's first record.
    int firstRecord = 0;
    // The file's own headings, while the files are opened.
    QStringList headings;
    // For each of the viewer's columns the file's column, or -1 where the
    // file has none; empty when the file's columns are the viewer's.
    std::vector<int> columns;
    bool utf16 = false;
    std::unique_ptr<QFile> file;

    qsizetype RowCount() const { return starts.empty() ? 0 : qsizetype(starts.size()) - 1; }
};

CDataFileRows::CDataFileRows() = default;

CDataFileRows::~CDataFileRows() = default;

void CDataFileRows::Close()
{
    m_files.clear();
    m_files.shrink_to_fit();
    m_headings.clear();
    m_nRecords = 0;
}

void CDataFileRows::Open(const QStringList& paths)
{
    Close();
    for (const QString& path : paths) {
        auto entry = std::make_unique<SFile>();
        entry->file = std::make_unique<QFile>(path);
        QFile& file = *entry->file;
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The rows begin after line feeds outside quotes, as the CSV reader
        // parts them; the text ends at the first zero character, as the
        // file's text does when it is read whole.
        const QByteArray mark = file.read(2);
        entry->utf16 = mark.size() == 2 && quint8(mark.at(0)) == 0xFF && quint8(mark.at(1)) == 0xFE;
        const int unit = entry->utf16 ? 2 : 1;
        qint64 position = entry->utf16 ? 2 : 0;
        file.seek(position);
        std::vector<qint64>& starts = entry->starts;
        starts.push_back(position);
        bool quoted = false;
        // Whether the row begun holds more than carriage returns.
        bool content = false;
        bool ended = false;
        while (!ended) {
            const QByteArray block = file.read(kBlock);
            if (block.size() < unit)
                break;
            const char* bytes = block.constData();
            const qsizetype size = block.size() - block.size() % unit;
            for (qsizetype i = 0; i < size; i += unit) {
                const char16_t c =
                    entry->utf16 ? qFromLittleEndian<quint16>(bytes + i) : char16_t(quint8(bytes[i]));
                if (c == 0) {
                    ended = true;
                    position += i;
                    break;
                }
                if (c == u'"') {
                    quoted = !quoted;
                    content = true;
                } else if (c == u'\n' && !quoted) {
                    starts.push_back(position + i + unit);
                    content = false;
                } else if (c != u'\r') {
                    content = true;
                }
            }
            if (!ended) {
                position += size;
                // An odd byte at a block's end starts the next block.
                if (size < block.size())
                    file.seek(position);
            }
        }
        if (file.error() != QFileDevice::NoError)
            continue;
        // A last row without its line feed is a row; what follows the last
        // line feed otherwise (nothing, or carriage returns) is none.
        if (content)
            starts.push_back(position);
        if (entry->RowCount() == 0)
            continue;
        entry->headings = ReadRow(*entry, 0);
        entry->firstRow = 1;
        entry->firstRecord = m_nRecords;
        m_nRecords += int(entry->RowCount() - entry->firstRow);
        entry->starts.shrink_to_fit();
        m_files.push_back(std::move(entry));
    }
    MatchColumns();
}

namespace {
// A column's name with the number of columns of that name before it in its
// file, so that repeated names are matched in order.
QStringList ColumnKeys(const QStringList& headings)
{
    QStringList keys;
    QHash<QString, int> seen;
    for (const QString& heading : headings)
        keys.append(heading + QChar(0) + QString::number(seen[heading]++));
    return keys;
}
} // namespace

void CDataFileRows::MatchColumns()
{
    // Each file's columns join the list after the column that precedes
    // them in that file, so that a field added to the form stands where
    // the form has it and a removed one stays where it was.
    QStringList keys;
    for (const auto& file : m_files) {
        qsizetype after = -1;
        for (const QString& key : ColumnKeys(file->headings)) {
            const qsizetype at = keys.indexOf(key);
            if (at >= 0) {
                after = at;
            } else {
                keys.insert(++after, key);
            }
        }
    }
    m_headings.clear();
    for (const QString& key : std::as_const(keys))
        m_headings.append(key.left(key.lastIndexOf(QChar(0))));
    for (const auto& file : m_files) {
        const QStringList own = ColumnKeys(file->headings);
        file->headings.clear();
        if (own == keys)
            continue;
        file->columns.reserve(size_t(keys.size()));
        for (const QString& key : std::as_const(keys))
            file->columns.push_back(int(own.indexOf(key)));
    }
}

const CDataFileRows::SFile* CDataFileRows::FileOf(int record, qsizetype& row) const
{
    if (record < 0 || record >= m_nRecords)
        return nullptr;
    const auto after =
        std::upper_bound(m_files.begin(), m_files.end(), record,
                         [](int value, const auto& file) { return value < file->firstRecord; });
    if (after == m_files.begin())
        return nullptr;
    const SFile& file = **(after - 1);
    row = file.firstRow + (record - file.firstRecord);
    return row < file.RowCount() ? &file : nullptr;
}

QString CDataFileRows::DecodeRow(const SFile& file, const QByteArray& bytes)
{
    QString text;
    if (file.utf16) {
        text.resize(bytes.size() / 2);
        qFromLittleEndian<quint16>(bytes.constData(), bytes.size() / 2, text.data());
    } else {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        text = decoder.decode(bytes);
    }
    return text;
}

QString CDataFileRows::FieldOfRow(QStringView text, int column)
{
    // The fields as CCSVParser parts them (without trimming), only the one
    // asked for made: sorting reads a column of every row.
    const qsizetype size = text.size();
    int index = 0;
    qsizetype i = 0;
    qsizetype start = 0;
    // The unquoted field begun: its characters other than carriage returns.
    QString unquoted;
    bool plain = true;
    bool any = false;
    const auto fieldEnd = [&](qsizetype end) -> std::optional<QString> {
        if (index == column)
            return plain ? text.mid(start, end - start).toString() : unquoted;
        ++index;
        return std::nullopt;
    };
    while (i < size) {
        const QChar c = text[i];
        if (c == u'\n') {
            return fieldEnd(i).value_or(QString());
        } else if (c == u'\r') {
            // Dropped: the field is no longer one piece of the text.
            if (plain && index == column)
                unquoted = text.mid(start, i - start).toString();
            plain = false;
            ++i;
        } else if (c == u'"') {
            QString quoted;
            ++i;
            while (i < size) {
                const QChar q = text[i++];
                if (q == u'"') {
                    if (i < size && text[i] == u'"') {
                        ++i;
                        quoted.append(q);
                        continue;
                    }
                    break;
                }
                if (index == column)
                    quoted.append(q);
            }
            if (index == column)
                return quoted;
            ++index;
            any = true;
            while (i < size && text[i] == u' ')
                ++i;
            if (i < size && text[i] == u',')
                ++i;
            start = i;
            plain = true;
            unquoted.clear();
        } else if (c == u',') {
            if (const auto field = fieldEnd(i))
                return *field;
            any = true;
            ++i;
            start = i;
            plain = true;
            unquoted.clear();
        } else {
            if (!plain && index == column)
                unquoted.append(c);
            ++i;
        }
    }
    if (any || i > start)
        return fieldEnd(size).value_or(QString());
    return QString();
}

QStringList CDataFileRows::ParseRow(const SFile& file, const QByteArray& bytes)
{
    const QString text = DecodeRow(file, bytes);
    CStringStream stream(text);
    CFirstRow first;
    CCSVParser parser(&stream, &first);
    parser.Parse();
    return first.m_row;
}

QStringList CDataFileRows::ReadRow(const SFile& file, qsizetype row)
{
    const qint64 start = file.starts[size_t(row)];
    const qint64 end = file.starts[size_t(row) + 1];
    if (!file.file->seek(start))
        return QStringList();
    return ParseRow(file, file.file->read(end - start));
}

QStringList CDataFileRows::GetRecord(int record) const
{
    qsizetype row = 0;
    const SFile* file = FileOf(record, row);
    if (file == nullptr)
        return QStringList();
    const QStringList fields = ReadRow(*file, row);
    if (file->columns.empty())
        return fields;
    QStringList shown;
    shown.reserve(qsizetype(file->columns.size()));
    for (const int column : file->columns)
        shown.append(column >= 0 ? fields.value(column) : QString());
    return shown;
}

void CDataFileRows::ReadColumn(int column, const std::function<void(int, const QString&)>& take) const
{
    for (const auto& entry : m_files) {
        const SFile& file = *entry;
        const int own =
            file.columns.empty()
                ? column
                : (column >= 0 && size_t(column) < file.columns.size() ? file.columns[size_t(column)] : -1);
        if (own < 0) {
            for (qsizetype row = file.firstRow; row < file.RowCount(); ++row)
                take(file.firstRecord + int(row - file.firstRow), QString());
            continue;
        }
        QByteArray block;
        qint64 blockStart = 0;
        for (qsizetype row = file.firstRow; row < file.RowCount(); ++row) {
            const qint64 start = file.starts[size_t(row)];
            const qint64 end = file.starts[size_t(row) + 1];
            if (end > blockStart + block.size() || start < blockStart) {
                // The rows are read in order, a block at a time.
                block.clear();
                if (!file.file->seek(start))
                    break;
                block = file.file->read(std::max(kBlock, end - start));
                blockStart = start;
            }
            const QByteArray bytes =
                QByteArray::fromRawData(block.constData() + (start - blockStart),
                                        qsizetype(std::min(end, blockStart + block.size()) - start));
            take(file.firstRecord + int(row - file.firstRow), FieldOfRow(DecodeRow(file, bytes), own));
        }
    }
}
