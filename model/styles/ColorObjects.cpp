/*
 * Keeps a colour as a single 32-bit number, converts it to channels, CSS text and an archive
 * entry, and manages the process-wide factory that style objects get their colours from.
 * Transparent and unknown are reserved values of that same number, so setting an ordinary colour
 * ends either state. InitWnd has to run before styles that create colours are built, and Destroy
 * ends the supply.
 */
#include "ColorObjects.h"

#include <new>

#include "ElementCodeGen.h"
#include "EnhArchiver.h"

CAbstractFormObjectFactory* CFormObjectMaker::m_pFactory = nullptr;

void CWinColor::SetColor(quint32 color)
{
    m_value = color;
}

// The top byte becomes zero, so a colour set here can't equal a reserved value. For example, red
// 0x33, green 0x66 and blue 0x99 give 0x00996633.
void CWinColor::SetRGB(quint8 red, quint8 green, quint8 blue)
{
    m_value = quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
}

quint8 CWinColor::GetRed()
{
    return quint8(m_value & 0xFF);
}

quint8 CWinColor::GetGreen()
{
    return quint8((m_value >> 8) & 0xFF);
}

quint8 CWinColor::GetBlue()
{
    return quint8((m_value >> 16) & 0xFF);
}

quint32 CWinColor::GetColor()
{
    return m_value;
}

void CWinColor::GetColor(quint32& color)
{
    color = m_value;
}

// The pointer leads straight into this object: writes through it change the colour, and it is
// valid only while the object lives.
quint32* CWinColor::GetColorRef()
{
    return &m_value;
}

int CWinColor::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject("color", 1);
    // Stored as a signed 32-bit number so the sentinels round-trip exactly.
    ar.Save("color", qint32(m_value));
    ar.EndSavingObject("color");
    return 1;
}

int CWinColor::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject("color", &version);
    // Starts from the present colour, so it survives if the archiver leaves the variable
    // untouched.
    qint32 value = qint32(m_value);
    ar.Load("color", value);
    m_value = quint32(value);
    ar.EndLoadingObject("color");
    return 1;
}

void CWinColor::AddAsAttribute(const QString& name, IElementCodeGen* writer)
{
    writer->AddAttribute(name, GetCSSColor());
}

QString CWinColor::GetCSSColor()
{
    if (IsTransparent())
        return QStringLiteral("transparent");
    // CSS wants red first, the reverse of the stored order: 0x008F8F8E becomes "#8e8f8f".
    return QString::asprintf("#%.2x%.2x%.2x", unsigned(GetRed()), unsigned(GetGreen()), unsigned(GetBlue()));
}

bool CWinColor::IsTransparent()
{
    return m_value == kColorTransparent;
}

void CWinColor::SetTransparent()
{
    m_value = kColorTransparent;
}

void CWinColor::CopyTo(CAbstractColor* other)
{
    // Passes the raw number, so transparent and unknown are carried over too.
    other->SetColor(m_value);
}

bool CWinColor::IsUnknown()
{
    return m_value == kColorUnknown;
}

void CWinColor::SetUnknown()
{
    m_value = kColorUnknown;
}

bool CWinColor::Compare(CAbstractColor* other)
{
    return other->GetColor() == m_value;
}

CAbstractColor* CWndFormObjectFactory::CreateColorObject()
{
    return new (std::nothrow) CWinColor;
}

int CFormObjectMaker::InitWnd()
{
    // A second start-up call replaces the factory without leaking the first.
    delete m_pFactory;
    m_pFactory = new (std::nothrow) CWndFormObjectFactory;
    return 1;
}

void CFormObjectMaker::Destroy()
{
    delete m_pFactory;
    // Clearing the pointer makes a repeated Destroy harmless and lets later colour requests return
    // null.
    m_pFactory = nullptr;
}

CAbstractColor* CFormObjectMaker::CreateNewColorObject()
{
    // Calling this before InitWnd is a caller's mistake; give null rather than
    // dereferencing the missing factory.
    return m_pFactory ? m_pFactory->CreateColorObject() : nullptr;
}
