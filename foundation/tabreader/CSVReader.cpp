/*
 * Turns comma-separated text into rows of fields. CCSVFacade puts a stream, a receiver and a
 * parser together on the stack for one call; the parser pulls characters from the stream with Get
 * and Peek and pushes each finished row to the receiver, which copies it into the caller's
 * CCSVRecords. The parser keeps one unfinished field and one unfinished row between characters. A
 * file is read whole into memory first, so one that cannot be read adds no rows.
 */
#include "CSVReader.h"

#include <algorithm>

#include "Utils.h"

// ---------------------------------------------------------------------------
// Streams

CFileStream::~CFileStream() = default;

bool CFileStream::Open(const QString& path)
{
    QString text;
    if (!CUtils::ReadFileToString(path, text)) {
        return false;
    }
    // Reached only after a good read: a failed Open leaves the earlier text and position in place.
    SetText(text);
    return true;
}

bool CFileStream::Get(QChar& ch)
{
    if (m_nPos >= m_text.size()) {
        return false;
    }
    ch = m_text.at(m_nPos++);
    return true;
}

bool CFileStream::Peek(QChar& ch)
{
    if (m_nPos >= m_text.size()) {
        return false;
    }
    ch = m_text.at(m_nPos);
    return true;
}

void CFileStream::SetText(const QString& text)
{
    m_text = text;
    m_nPos = 0;
}

CStringStream::CStringStream(const QString& text)
{
    SetText(text);
}

CStringStream::~CStringStream() = default;

// ---------------------------------------------------------------------------
// CCSVRecords

CCSVRecords::CCSVRecords() = default;

CCSVRecords::~CCSVRecords() = default;

CStringArrayEx* CCSVRecords::GetAt(int i) const
{
    if (i < 0 || i >= GetSize()) {
        return nullptr;
    }
    return m_rows[static_cast<size_t>(i)].get();
}

void CCSVRecords::AddRow(CStringArrayEx& row)
{
    // Each row has its own allocation, so a pointer from GetAt survives later additions and ends
    // only with its row.
    m_rows.push_back(std::make_unique<CStringArrayEx>(row));
}

void CCSVRecords::DeleteAt(int i)
{
    if (i < 0 || i >= GetSize()) {
        return;
    }
    m_rows.erase(m_rows.begin() + i);
}

void CCSVRecords::Destroy()
{
    m_rows.clear();
}

void CCSVRecords::AppendRecords(CCSVRecords* other, int skip)
{
    if (other == nullptr) {
        return;
    }
    // Counted first, so appending records to themselves ends.
    const int count = other->GetSize();
    for (int i = skip != 0 ? 1 : 0; i < count; ++i) {
        AddRow(*other->GetAt(i));
    }
}

void CCSVRecords::DeleteRowsIf(const std::function<bool(const CStringArrayEx&)>& test)
{
    // The kept pointers move forward over the picked ones in order, and erase then cuts off the
    // tail and frees what is left there.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [&test](const std::unique_ptr<CStringArrayEx>& row) { return test(*row); }),
                 m_rows.end());
}

// ---------------------------------------------------------------------------
// COutputReceiver

COutputReceiver::COutputReceiver(CCSVRecords* records) : m_pRecords(records) {}

COutputReceiver::~COutputReceiver() = default;

void COutputReceiver::ReceiveRow(CStringArrayEx& row)
{
    if (m_pRecords != nullptr) {
        m_pRecords->AddRow(row);
    }
}

// ---------------------------------------------------------------------------
// CCSVParser

CCSVParser::CCSVParser(IInternalStream* stream, ICSVOutputReceiver* receiver)
    : m_pStream(stream), m_pReceiver(receiver)
{
}

CCSVParser::~CCSVParser() = default;

void CCSVParser::Parse()
{
    m_field.clear();
    m_row.clear();
    if (m_pStream == nullptr) {
        return;
    }
    QChar ch;
    while (m_pStream->Get(ch)) {
        switch (ch.unicode()) {
        case u'\n':
            EndRow();
            break;
        // Dropped, so CR LF ends a row once and a lone carriage return ends none. Inside quotes
        // ReadQuotedField keeps it.
        case u'\r':
            break;
        case u'"': {
            ReadQuotedField();
            AddField(false);
            // Blanks after the closing quote, and one comma, belong to it.
            QChar next;
            while (m_pStream->Peek(next) && next == u' ') {
                m_pStream->Get(next);
            }
            // Left in the stream, this comma would reach the case below and add an empty field:
            // "a,b",c must give a,b and c.
            if (m_pStream->Peek(next) && next == u',') {
                m_pStream->Get(next);
            }
            break;
        }
        case u',':
            AddField(true);
            break;
        default:
            m_field.append(ch);
            break;
        }
    }
    // A last line without a line feed still counts; a final line feed adds no
    // empty row.
    if (!m_field.isEmpty() || !m_row.isEmpty()) {
        EndRow();
    }
}

void CCSVParser::AddField(bool trim)
{
    m_row.append(m_bTrim && trim ? m_field.trimmed() : m_field);
    m_field.clear();
}

void CCSVParser::EndRow()
{
    // The pending field is added even when empty, so a blank line becomes a row of one empty
    // field, and a line "a," gives a and an empty field.
    AddField(true);
    if (m_pReceiver != nullptr) {
        m_pReceiver->ReceiveRow(m_row);
    }
    // A fresh list, not clear(): a receiver that kept a copy shares the
    // buffer, and clearing a shared list allocates one of the same capacity,
    // which every later row would then keep.
    m_row = CStringArrayEx();
}

void CCSVParser::ReadQuotedField()
{
    // Text before the opening quote is dropped.
    m_field.clear();
    QChar ch;
    while (m_pStream->Get(ch)) {
        if (ch == u'"') {
            QChar next;
            // A doubled quote stands for one: "a ""b""" reads as a "b". Peek looks first because a
            // single quote ends the field and what follows it must stay for Parse.
            if (m_pStream->Peek(next) && next == u'"') {
                m_pStream->Get(next);
                m_field.append(ch);
                continue;
            }
            return;
        }
        m_field.append(ch);
    }
}

// ---------------------------------------------------------------------------
// CCSVFacade

CCSVFacade::~CCSVFacade() = default;

bool CCSVFacade::ParseCSVFile(const QString& path, CCSVRecords* records)
{
    CFileStream stream;
    if (!stream.Open(path)) {
        return false;
    }
    Parse(&stream, records);
    return true;
}

bool CCSVFacade::ParseCSVString(const QString& text, CCSVRecords* records)
{
    CStringStream stream(text);
    Parse(&stream, records);
    return true;
}

void CCSVFacade::Parse(IInternalStream* stream, CCSVRecords* records)
{
    // The parser only borrows the receiver, so the receiver is declared first and outlives it.
    COutputReceiver receiver(records);
    CCSVParser parser(stream, &receiver);
    parser.SetTrimSpaces(m_bTrim);
    parser.Parse();
}
