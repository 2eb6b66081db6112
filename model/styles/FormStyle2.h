#pragma once

#include <QString>

#include "ElementStyle.h"
#include "FormStyle2Intf.h"

class CAbstractArchiver;
class CFormStyle;
class CHTMLFont;
class IStyleCodeGen;

// The per-kind element styles of a form: one style for each kind of thing the
// positioned layout draws, always all twelve, at fixed indices.
class CFormStyle2 : public IFormStyle2
{
public:
    enum EElement : int {
        eFormStyle = 0,
        eLabelStyle = 1,
        ePageStyle = 2,
        eHeadingStyle = 3,
        eImageButtonStyle = 4,
        eFloatingErrorboxStyle = 5,
        eProgressBoxStyle = 6,
        ePageHeadingStyle = 7,
        ePageNumberStyle = 8,
        eTextboxStyle = 9,
        eMultilineboxStyle = 10,
        eDropdownListStyle = 11,
        eElementCount = 12,
    };

    CFormStyle2();
    CFormStyle2(const CFormStyle2&) = delete;
    CFormStyle2& operator=(const CFormStyle2&) = delete;

    CHTMLFont* GetPageFont() override; // the page style's own font
    ~CFormStyle2() override;
    virtual int Save(CAbstractArchiver* archiver);
    // An "nitems" above the number of styles throws CInvalidArgException.
    virtual int Load(CAbstractArchiver* archiver);

    // Both throw CInvalidArgException for an index outside the array.
    CElementStyle* GetElementStyle(EElement index) const;
    CElementStyle* GetElementStyleWithStates(EElement index) const;

    // The fixed rules, then every style's rules, index 0 first.
    bool GenerateCode(IStyleCodeGen* writer);
    // The floating error box's rules.
    void GenerateErrorStringCSS(IStyleCodeGen* writer);
    // Takes over the per-kind settings of an older document's form style.
    void Import(CFormStyle* formStyle);
    // Lets the old form style follow edits of these styles.
    void UpdateOldFormStyle(CFormStyle* formStyle);

    static QString _getClassName() { return QStringLiteral("CFormStyle2"); }

private:
    void Init(); // the twelve styles, each with this object as container

    CElementStyleArray m_arrStyles;
};
