/*
 * Keeps the user's own markup, CSS and JavaScript with the form and hands them out wrapped in
 * marker comments. CCustomClientSideCode nests two CCustomXHTMLCode records inside its own archive
 * record, so one Save or Load on it covers the HTML as well. Each Load reads its fields in the
 * order Save wrote them, with the record's version deciding about CustomJS. The HTML getters wrap
 * even blank text, while the CSS and JavaScript getters return an empty string for it.
 */
#include "CustomPageCode.h"

#include "EnhArchiver.h"

namespace {

constexpr int kCustomXHTMLCodeVersion = 1;
// Version 2 records carry CustomJS. A further field needs a higher number here and its own version
// test in Load.
constexpr int kCustomClientSideCodeVersion = 2;

const QString kCRLF = QStringLiteral("\r\n");

// The marker comments let the page updater find the inserted code again.
QString WrapInCommentMarkers(const QString& code, const QString& startMarker, const QString& endMarker)
{
    // The text "a" comes out on a line of its own between the markers, with a CRLF before the
    // first marker and one after the last, so the block doesn't run into its neighbours on the
    // page.
    return kCRLF + startMarker + kCRLF + code + kCRLF + endMarker + kCRLF;
}

} // namespace

// --- CCustomXHTMLCode ---

CCustomXHTMLCode::~CCustomXHTMLCode() = default;

int CCustomXHTMLCode::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kCustomXHTMLCodeVersion);
    ar.Save(QStringLiteral("HeadTagCode"), m_strHeadTagCode);
    ar.Save(QStringLiteral("HeaderCode"), m_strHeaderCode);
    ar.Save(QStringLiteral("FooterCode"), m_strFooterCode);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CCustomXHTMLCode::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("HeadTagCode"), m_strHeadTagCode);
    ar.Load(QStringLiteral("HeaderCode"), m_strHeaderCode);
    ar.Load(QStringLiteral("FooterCode"), m_strFooterCode);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CCustomXHTMLCode::GetHeadTagCodeToInsert() const
{
    return FormatCode(m_strHeadTagCode, QStringLiteral("Custom code"));
}

QString CCustomXHTMLCode::GetHeaderCodeToInsert() const
{
    return FormatCode(m_strHeaderCode, QStringLiteral("Custom Header"));
}

QString CCustomXHTMLCode::GetFooterCodeToInsert() const
{
    return FormatCode(m_strFooterCode, QStringLiteral("Custom Footer"));
}

bool CCustomXHTMLCode::IsCodeEmpty(const QString& code)
{
    return code.trimmed().isEmpty();
}

QString CCustomXHTMLCode::FormatCode(const QString& code, const QString& label)
{
    // The label alone goes through arg(): a "%1" in the user's own markup stays as it is.
    return WrapInCommentMarkers(code, QStringLiteral("<!-- %1 Start -->").arg(label),
                                QStringLiteral("<!-- %1 End -->").arg(label));
}

// --- CCustomClientSideCode ---

CCustomClientSideCode::CCustomClientSideCode()
    : m_pAllPages(std::make_unique<CCustomXHTMLCode>()), m_pFormPage(std::make_unique<CCustomXHTMLCode>())
{
}

CCustomClientSideCode::~CCustomClientSideCode() = default;

int CCustomClientSideCode::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kCustomClientSideCodeVersion);
    // Both records bear the same class name, so their order is what tells them apart: all pages
    // first, then the form page. Load must keep to it.
    m_pAllPages->Save(archiver);
    m_pFormPage->Save(archiver);
    ar.Save(QStringLiteral("CustomCSS"), m_strCustomCSS);
    ar.Save(QStringLiteral("CustomJS"), m_strCustomJS);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CCustomClientSideCode::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    m_pAllPages->Load(archiver);
    m_pFormPage->Load(archiver);
    ar.Load(QStringLiteral("CustomCSS"), m_strCustomCSS);
    // A version 1 record has no CustomJS; the member then keeps the value it had before the call.
    if (version > 1)
        ar.Load(QStringLiteral("CustomJS"), m_strCustomJS);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CCustomClientSideCode::GetCustomCSSToInsert() const
{
    // Blank text yields no markers at all, so callers needn't test for presence first.
    if (!IsCustomCSSPresent())
        return QString();
    return WrapInCommentMarkers(m_strCustomCSS, QStringLiteral("/* Custom CSS Start */"),
                                QStringLiteral("/* Custom CSS End */"));
}

QString CCustomClientSideCode::GetCustomJSCodeToInsert() const
{
    if (!IsCustomJSCodePresent())
        return QString();
    return WrapInCommentMarkers(m_strCustomJS, QStringLiteral("/* Custom JavaScript Start */"),
                                QStringLiteral("/* Custom JavaScript End */"));
}
