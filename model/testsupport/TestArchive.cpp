/*
 * Writes and reads one archive file through a state object that lives from BeginWrite or BeginRead
 * to the matching end call. Both begin calls drop leftover state and then handle the header, so
 * the caller starts with its own objects. The line functions bypass the archiver and work on the
 * file's UTF-8 text, so they belong between a finished save and the next load.
 */
#include "TestArchive.h"

#include <QFile>

#include <memory>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "WinFile.h"

namespace {
const int kHeaderLines = 8; // "|header.3{", three one-line texts, "}"
}

struct CTestArchive::SState
{
    // Declared before the archiver, which holds its address, so that it is destroyed after it.
    CWinFile file;
    std::unique_ptr<CBetterTextArchiver> archiver;
};

CTestArchive::CTestArchive(const QString& fileName) : m_path(m_dir.path() + "/" + fileName) {}

// A save or load that threw before its end leaves its file open.
CTestArchive::~CTestArchive()
{
    delete m_state;
}

CAbstractArchiver* CTestArchive::BeginWrite()
{
    delete m_state;
    m_state = new SState;
    m_state->archiver = std::make_unique<CBetterTextArchiver>(&m_state->file, QString());
    CEnhArchiver ar(m_state->archiver.get());
    ar.CreateFileW(m_path);
    ar.WriteHeader(m_fileSign, m_fileVersion, "Brevanto Forms");
    // Owned by the state: the pointer is valid only until EndWrite.
    return m_state->archiver.get();
}

void CTestArchive::EndWrite()
{
    m_state->archiver->Close();
    delete m_state;
    m_state = nullptr;
}

CAbstractArchiver* CTestArchive::BeginRead()
{
    delete m_state;
    m_state = new SState;
    m_state->archiver = std::make_unique<CBetterTextArchiver>(&m_state->file, QString());
    CEnhArchiver ar(m_state->archiver.get());
    ar.OpenFile(m_path);
    QString sign, version, progname;
    ar.ReadHeader(sign, version, progname);
    return m_state->archiver.get();
}

void CTestArchive::EndRead()
{
    EndWrite();
}

QString CTestArchive::Text() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList CTestArchive::Lines() const
{
    QStringList lines = Text().split("\r\n");
    // The final CR LF leaves an empty last part: "a\r\nb\r\n" splits into "a", "b" and "". An
    // empty or unreadable file ends up as no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList CTestArchive::BodyLines() const
{
    return Lines().mid(kHeaderLines);
}

bool CTestArchive::SetLines(const QStringList& lines)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = (lines.join("\r\n") + "\r\n").toUtf8();
    return file.write(text) == text.size();
}

bool CTestArchive::SetBodyLines(const QStringList& lines)
{
    if (Lines().size() < kHeaderLines)
        Write([](CAbstractArchiver*) {}); // the header comes first
    // The old lines are read before SetLines truncates the file.
    return SetLines(Lines().mid(0, kHeaderLines) + lines);
}

bool CTestArchive::EditLine(const QString& from, const QString& to)
{
    QStringList lines = Lines();
    const qsizetype at = lines.indexOf(from);
    if (at < 0)
        return false;
    // Null removes the line, while an empty but non-null text leaves a blank line in its place.
    if (to.isNull())
        lines.removeAt(at);
    else
        lines[at] = to;
    return SetLines(lines);
}
