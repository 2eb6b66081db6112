/*
 * Holds the per-kind element styles of a form in one array and turns them into CSS rules and
 * archive data. Init fills the array in the order of EElement, and lookups, the page font, the
 * error box rules and the saved format all address a style by that position. GenerateCode writes a
 * block of fixed rules before those of the styles, and Save and Load walk the array in the same
 * order. Each style receives this object as its container, through which it can ask for the page
 * font.
 */
#include "FormStyle2.h"

#include "BVNConfigSettings.h"
#include "ControlStyles.h"
#include "EnhArchiver.h"
#include "FormBoxStyles.h"
#include "ImageButtonStyles.h"
#include "InputBoxStyles.h"
#include "InvalidArgException.h"
#include "StyleCodeGen.h"
#include "TextBoxStyle.h"
#include "TextKindStyles.h"
#include "Utils.h"

CFormStyle2::CFormStyle2()
{
    Init();
}

CFormStyle2::~CFormStyle2() = default;

// A style is tied to its EElement value only by its place here, so the order of the Add calls must
// match the enum. Inserting a kind in the middle would shift later lookups and make saved sets
// load into the wrong styles.
void CFormStyle2::Init()
{
    m_arrStyles.RemoveAll();
    m_arrStyles.Add(new CFormStyleObj(this));
    m_arrStyles.Add(new CLabelStyle(this));
    m_arrStyles.Add(new CPageStyle(this));
    m_arrStyles.Add(new CHeadingStyle(this));
    m_arrStyles.Add(new CImageButtonStyle(this));
    m_arrStyles.Add(new CFloatingErrorboxStyle(this));
    m_arrStyles.Add(new CProgressBoxStyle(this));
    m_arrStyles.Add(new CPageHeadingStyle(this));
    m_arrStyles.Add(new CPageNumberStyle(this));
    m_arrStyles.Add(new CTextboxStyleEx(this));
    m_arrStyles.Add(new CMultilineboxStyle(this));
    m_arrStyles.Add(new CDropdownListStyle(this));
}

// The cast to int lets the test catch values below 0 as well as past the end; with the twelve
// styles of Init, eElementCount (12) already throws.
CElementStyle* CFormStyle2::GetElementStyle(EElement index) const
{
    if (int(index) < 0 || int(index) >= m_arrStyles.GetSize())
        throw CInvalidArgException("per-kind style index " + std::to_string(int(index)) + " out of range");
    return m_arrStyles.GetAt(int(index));
}

CElementStyle* CFormStyle2::GetElementStyleWithStates(EElement index) const
{
    return GetElementStyle(index);
}

// The static_cast is unchecked and relies on Init having put a CPageStyle at index 2. Until that
// entry exists the range check throws, so the styles added before it cannot ask for the page font
// while being built.
CHTMLFont* CFormStyle2::GetPageFont()
{
    return static_cast<CPageStyle*>(GetElementStyle(ePageStyle))->GetFont();
}

// The fixed rules come first so that, at equal specificity, a later rule from a style wins in the
// cascade.
bool CFormStyle2::GenerateCode(IStyleCodeGen* writer)
{
    writer->StartClass(QStringLiteral("bvn_textbox"));
    writer->AddAttribute(QStringLiteral("padding"), 1, QStringLiteral("px"));
    writer->EndClass();

    writer->StartClass(QStringLiteral("bvn_textarea"));
    writer->AddAttribute(QStringLiteral("padding"), 2, QStringLiteral("px"));
    writer->AddAttribute(QStringLiteral("resize"), QStringLiteral("none"));
    writer->EndClass();

    writer->StartClass(QStringLiteral("error_strings"));
    writer->AddAttribute(QStringLiteral("font-family"), QStringLiteral("Verdana"));
    writer->AddAttribute(QStringLiteral("font-size"), 12, QStringLiteral("px"));
    writer->AddAttribute(QStringLiteral("color"), QStringLiteral("#660000"));
    writer->EndClass();

    writer->StartType(QStringLiteral("img"));
    writer->AddAttribute(QStringLiteral("border"), 0, QString());
    writer->EndType();

    QString loadingUrl;
    // Fills loadingUrl, so it has to run before the background-image rule is put together.
    writer->IncludeImage(
        CUtils::CombinePath(CBVNConfigSettings::GetAppImagesFolder(), QStringLiteral("loading.gif")),
        loadingUrl);
    writer->StartClass(QStringLiteral("loading_div"));
    writer->AddAttribute(QStringLiteral("background-color"), QStringLiteral("transparent"));
    writer->AddAttribute(QStringLiteral("background-image"),
                         QStringLiteral("url(\"") + loadingUrl + QStringLiteral("\")"));
    writer->AddAttribute(QStringLiteral("background-position"), QStringLiteral("center center"));
    writer->AddAttribute(QStringLiteral("background-repeat"), QStringLiteral("no-repeat"));
    writer->EndClass();

    // Browsers give form buttons a font and colour of their own; inherit makes them follow the
    // surrounding element.
    writer->StartType(QStringLiteral("input[type='submit'],input[type='reset']"));
    writer->AddAttribute(QStringLiteral("font"), QStringLiteral("inherit"));
    writer->AddAttribute(QStringLiteral("color"), QStringLiteral("inherit"));
    writer->EndType();

    writer->StartClass(QStringLiteral("bvn_cr_box"));
    writer->AddAttribute(QStringLiteral("font-family"), QStringLiteral("Verdana"));
    writer->AddAttribute(QStringLiteral("font-size"), 10, QStringLiteral("px"));
    writer->AddAttribute(QStringLiteral("color"), QStringLiteral("#888888"));
    writer->EndClass();

    writer->StartClass(QStringLiteral("bvn_cr_box a"));
    writer->AddAttribute(QStringLiteral("color"), QStringLiteral("#888888"));
    writer->EndClass();

    m_arrStyles.GenerateCode(writer);
    return true;
}

void CFormStyle2::GenerateErrorStringCSS(IStyleCodeGen* writer)
{
    GetElementStyle(eFloatingErrorboxStyle)->GenerateCode(writer);
}

void CFormStyle2::Import(CFormStyle* formStyle)
{
    m_arrStyles.Import(formStyle);
}

void CFormStyle2::UpdateOldFormStyle(CFormStyle* formStyle)
{
    m_arrStyles.UpdateOldFormStyle(formStyle);
}

int CFormStyle2::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    ar.Save(QStringLiteral("nitems"), qint32(m_arrStyles.GetSize()));
    for (int i = 0; i < m_arrStyles.GetSize(); ++i)
        m_arrStyles.GetAt(i)->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CFormStyle2::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 2;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 count = 0;
    ar.Load(QStringLiteral("nitems"), count);
    // The old item stands first and is included in nitems, so it must be read to bring the archive
    // to the form style: a stored 13 leaves 12 for the loop.
    if (version < 2) {
        // Sets of that time began with a text-box style with states, which
        // nothing uses any more.
        CTextBoxStyle dropped;
        dropped.Load(archiver);
        --count;
    }
    // A smaller count leaves the remaining styles as they were. A larger one throws at index 12,
    // when the twelve styles have already been overwritten.
    for (qint32 i = 0; i < count; ++i)
        GetElementStyle(EElement(i))->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return 1;
}
