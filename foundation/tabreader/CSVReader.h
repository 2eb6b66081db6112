#pragma once

#include <QChar>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "StringArrayEx.h"

// A character source for the CSV parser.
class IInternalStream
{
public:
    virtual ~IInternalStream() = default;
    // The next character, advancing; false at the end.
    virtual bool Get(QChar& ch) = 0;
    // The next character without advancing; false at the end.
    virtual bool Peek(QChar& ch) = 0;
};

// The whole text of a file in memory, read from its start.
class CFileStream : public IInternalStream
{
public:
    CFileStream() = default;
    ~CFileStream() override;

    // Reads the file (UTF-16 after its byte-order mark, else UTF-8) and starts
    // over at its beginning; false when it cannot be read.
    bool Open(const QString& path);

    bool Get(QChar& ch) override;
    bool Peek(QChar& ch) override;

protected:
    void SetText(const QString& text);

private:
    QString m_text;
    qsizetype m_nPos = 0;
};

// The same stream over a string.
class CStringStream : public CFileStream
{
public:
    explicit CStringStream(const QString& text);
    ~CStringStream() override;
};

// Takes each finished row from the parser.
class ICSVOutputReceiver
{
public:
    virtual ~ICSVOutputReceiver() = default;
    virtual void ReceiveRow(CStringArrayEx& row) = 0;
};

// Rows of fields; owns its rows.
class CCSVRecords
{
public:
    CCSVRecords();
    CCSVRecords(const CCSVRecords&) = delete;
    CCSVRecords& operator=(const CCSVRecords&) = delete;
    virtual ~CCSVRecords();

    int GetSize() const { return static_cast<int>(m_rows.size()); }
    int GetCount() const { return GetSize(); }
    // Row i (borrowed), or null outside 0 .. count - 1.
    CStringArrayEx* GetAt(int i) const;

    // Appends a copy of row.
    void AddRow(CStringArrayEx& row);
    // Deletes row i and closes the gap; nothing outside the range.
    void DeleteAt(int i);
    // Deletes every row.
    void Destroy();
    // Appends copies of other's rows, from its second row when skip is
    // non-zero (exactly one row is skipped, whatever the value).
    void AppendRecords(CCSVRecords* other, int skip);
    // Deletes, in one pass, every row that test picks; the others keep their
    // order.
    void DeleteRowsIf(const std::function<bool(const CStringArrayEx&)>& test);

private:
    std::vector<std::unique_ptr<CStringArrayEx>> m_rows;
};

// Copies each row into the records (borrowed).
class COutputReceiver : public ICSVOutputReceiver
{
public:
    explicit COutputReceiver(CCSVRecords* records);
    ~COutputReceiver() override;
    void ReceiveRow(CStringArrayEx& row) override;

private:
    CCSVRecords* m_pRecords;
};

// Reads comma-separated text one character at a time and hands each finished
// row to its receiver. Malformed quoting never fails: an unterminated quote
// runs to the end of the text.
class CCSVParser
{
public:
    // Both borrowed.
    CCSVParser(IInternalStream* stream, ICSVOutputReceiver* receiver);
    virtual ~CCSVParser();

    // Trimming of white space around unquoted fields; quoted fields keep it.
    void SetTrimSpaces(bool trim) { m_bTrim = trim; }
    // Reads the stream to its end.
    void Parse();

private:
    void AddField(bool trim);
    void EndRow();
    void ReadQuotedField();

    IInternalStream* m_pStream;
    ICSVOutputReceiver* m_pReceiver;
    bool m_bTrim = false;
    QString m_field;
    CStringArrayEx m_row;
};

// Parses a file or a string into records.
class CCSVFacade
{
public:
    CCSVFacade() = default;
    virtual ~CCSVFacade();

    // Appends the file's rows (the records are not emptied first); false when
    // the file cannot be read.
    bool ParseCSVFile(const QString& path, CCSVRecords* records);
    // Appends the text's rows; always true.
    bool ParseCSVString(const QString& text, CCSVRecords* records);
    void SetTrimSpaces(bool trim) { m_bTrim = trim; }

private:
    void Parse(IInternalStream* stream, CCSVRecords* records);

    bool m_bTrim = false;
};
