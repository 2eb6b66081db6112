/*
 * Forwards archive operations to a borrowed archiver and turns its int results into exceptions.
 * Results go through Check, which on 0 calls Throw with the code picked for that operation, so
 * callers can write a whole save or load sequence and handle failure in one place. GetErrorString
 * later maps the code to a text for the user. The wrapper keeps no state but the pointer, so the
 * order of calls is the one the wrapped archiver needs. The static version helpers stand apart:
 * they build and compare "major.minor" texts without an archiver.
 */
#include "EnhArchiver.h"

#include <QStringView>

namespace {
// Scans "major.minor" as two unsigned numbers that start at 0: a text that
// does not scan is 0.0, one number alone is that number with minor 0.
void ScanVersion(const QString& text, unsigned& major, unsigned& minor)
{
    // Set before scanning, because a failed scan leaves its output untouched.
    major = 0;
    minor = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipSpace = [&] {
        while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
            ++i;
    };
    // Like "%u": optional sign, then digits; wraps modulo 2^32.
    auto scanNumber = [&](unsigned& out) {
        // Blanks are skipped before a number but not before the dot: "1. 5" scans as 1 and 5,
        // while "1 .5" stops after the 1 and keeps minor 0.
        skipSpace();
        bool negative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            ++i;
        }
        // A sign without a digit fails as well, and out is not written.
        if (i >= n || text[i] < u'0' || text[i] > u'9')
            return false;
        unsigned value = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value = value * 10u + unsigned(text[i].unicode() - u'0');
            ++i;
        }
        // Unsigned negation wraps: "-1" becomes 4294967295 and so compares as a very high version.
        out = negative ? 0u - value : value;
        return true;
    };
    if (!scanNumber(major))
        return;
    // Scanning ends after the second number, so "1.2.3" counts as 1.2.
    if (i < n && text[i] == u'.') {
        ++i;
        // The result can be ignored, since minor is already 0: "3." and "3.x" both mean 3.0.
        scanNumber(minor);
    }
}

[[noreturn]] void Throw(EArchiverError code)
{
    // A pointer is thrown, so a handler must catch CArchiverExcepion*; a catch by reference does
    // not match.
    throw new CArchiverExcepion(code);
}

void Check(int result, EArchiverError code)
{
    // Only 0 means failure; other values, negative ones included, pass as success.
    if (result == 0)
        Throw(code);
}
} // namespace

CArchiverExcepion::CArchiverExcepion(EArchiverError code) : m_eError(code) {}

CArchiverExcepion::~CArchiverExcepion() = default;

EArchiverError CArchiverExcepion::GetError() const
{
    return m_eError;
}

QString CArchiverExcepion::GetErrorString() const
{
    switch (m_eError) {
    case eArchiverNotInitialized:
        return QStringLiteral("Internal error: archiver not initialized");
    case eArchiverCreateFile:
        return QStringLiteral(
            "Failed creating the file. Please make sure that the target folder is not write protected.");
    case eArchiverWriteHeader:
        return QStringLiteral(
            "Failed writing to the file. Please make sure that there is enough free space.");
    // Codes that share a text can still be told apart through GetError.
    case eArchiverStartSavingObject:
    case eArchiverSave:
    case eArchiverEndSavingObject:
        return QStringLiteral("Failed saving to the file. Please make sure that there is enough free space.");
    case eArchiverStartLoadingObject:
    case eArchiverLoad:
    case eArchiverEndLoadingObject:
    case eArchiverReadNextClassName:
    case eArchiverReadHeader:
    case eArchiverIncompatible:
        return QStringLiteral("Failed loading from the file. Incompatible format.");
    case eArchiverOpenFile:
        return QStringLiteral("Failed opening the file. Please make sure that the path is correct");
    }
    return QString();
}

// The archiver must not be null and must outlive the wrapper and its copies, which share it: the
// forwarding methods dereference it without a check.
CEnhArchiver::CEnhArchiver(CAbstractArchiver* archiver) : m_pArchiver(archiver) {}

CEnhArchiver::~CEnhArchiver() = default;

QString CEnhArchiver::GetFileVersion()
{
    // A text carries no success result, so this call does not go through Check.
    return m_pArchiver->GetFileVersion();
}

QString CEnhArchiver::GetFileSign()
{
    return m_pArchiver->GetFileSign();
}

void CEnhArchiver::CreateFileW(const QString& path)
{
    Check(m_pArchiver->CreateFileW(path), eArchiverCreateFile);
}

void CEnhArchiver::WriteHeader(const QString& sign, const QString& version, const QString& progname)
{
    Check(m_pArchiver->WriteHeader(sign, version, progname), eArchiverWriteHeader);
}

void CEnhArchiver::StartSavingObject(const QString& name, int version)
{
    Check(m_pArchiver->StartSavingObject(name, version), eArchiverStartSavingObject);
}

void CEnhArchiver::Save(const QString& name, CStringArrayEx* items)
{
    Check(m_pArchiver->Save(name, items), eArchiverSave);
}

void CEnhArchiver::Save(const QString& name, qint32 value)
{
    Check(m_pArchiver->Save(name, value), eArchiverSave);
}

void CEnhArchiver::Save(const QString& name, const QString& text)
{
    Check(m_pArchiver->Save(name, text), eArchiverSave);
}

void CEnhArchiver::SaveDouble(const QString& name, double value)
{
    Check(m_pArchiver->SaveDouble(name, value), eArchiverSave);
}

void CEnhArchiver::SaveFile(const QString& name, const QString& path)
{
    Check(m_pArchiver->SaveFile(name, path), eArchiverSave);
}

void CEnhArchiver::EndSavingObject(const QString& name)
{
    Check(m_pArchiver->EndSavingObject(name), eArchiverEndSavingObject);
}

void CEnhArchiver::OpenFile(const QString& path)
{
    Check(m_pArchiver->OpenFile(path), eArchiverOpenFile);
}

void CEnhArchiver::StartLoadingObject(const QString& name, int* version)
{
    // version is handed on as it is. An archiver may succeed without setting it, as CTextArchiver
    // does, so callers should initialize it.
    Check(m_pArchiver->StartLoadingObject(name, version), eArchiverStartLoadingObject);
}

void CEnhArchiver::Load(const QString& name, CStringArrayEx* items)
{
    Check(m_pArchiver->Load(name, items), eArchiverLoad);
}

void CEnhArchiver::Load(const QString& name, qint32& value)
{
    Check(m_pArchiver->Load(name, value), eArchiverLoad);
}

void CEnhArchiver::Load(const QString& name, QString& text)
{
    Check(m_pArchiver->Load(name, text), eArchiverLoad);
}

void CEnhArchiver::LoadDouble(const QString& name, double& value)
{
    Check(m_pArchiver->LoadDouble(name, value), eArchiverLoad);
}

void CEnhArchiver::LoadFile(const QString& name, QString& path)
{
    Check(m_pArchiver->LoadFile(name, path), eArchiverLoad);
}

void CEnhArchiver::EndLoadingObject(const QString& name)
{
    Check(m_pArchiver->EndLoadingObject(name), eArchiverEndLoadingObject);
}

void CEnhArchiver::SkipObject(const QString& name)
{
    // Skipping has no code of its own: a handler sees the same code as for a failed
    // EndLoadingObject.
    Check(m_pArchiver->SkipObject(name), eArchiverEndLoadingObject);
}

void CEnhArchiver::ReadNextClassName(QString& name)
{
    Check(m_pArchiver->ReadNextClassName(name), eArchiverReadNextClassName);
}

void CEnhArchiver::ReadHeader(QString& sign, QString& version, QString& progname)
{
    Check(m_pArchiver->ReadHeader(sign, version, progname), eArchiverReadHeader);
}

QString CEnhArchiver::CreateVersion(unsigned major, unsigned minor)
{
    // No padding is added, so ScanVersion reads the same two numbers back: 2 and 10 give "2.10".
    return QString::number(major) + u'.' + QString::number(minor);
}

bool CEnhArchiver::CheckVersion(const QString& version, unsigned major, unsigned minor)
{
    unsigned v1 = 0, v2 = 0;
    ScanVersion(version, v1, v2);
    // Minor counts only when the majors are equal. For "2.10" against 2 and 9 the majors match and
    // 9 < 10 gives false, where a comparison as decimal fractions would put 2.10 below 2.9.
    if (major < v1)
        return false;
    if (major == v1 && minor < v2)
        return false;
    return true;
}

bool CEnhArchiver::IsNewerVersion(const QString& reference, const QString& version)
{
    unsigned r1 = 0, r2 = 0, v1 = 0, v2 = 0;
    ScanVersion(reference, r1, r2);
    ScanVersion(version, v1, v2);
    // Equal versions count as newer too. A version that does not scan is 0.0 and passes only
    // against a reference of 0.0.
    return v1 > r1 || (v1 == r1 && v2 >= r2);
}
