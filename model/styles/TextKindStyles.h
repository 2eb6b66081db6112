#pragma once

#include <QString>

#include <memory>

#include "GenericTextStyle.h"

class CAbstractArchiver;
class CFormStyle;
class CHTMLFont;
class IFormStyle2;
class IStyleCodeGen;

// Style of headings (class "form_subheading"). An inheriting heading font is
// the page font one and a half times as large, bold.
class CHeadingStyle : public CGenericTextStyle
{
public:
    explicit CHeadingStyle(IFormStyle2* container = nullptr);
    ~CHeadingStyle() override;

    void Import(CFormStyle* formStyle) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    CHTMLFont* GetCascadedFont() override;
    QString GetCSSClassName() override { return QStringLiteral("form_subheading"); }
    void AddAdditionalAttribs(IStyleCodeGen* writer) override;

    static QString _getClassName() { return QStringLiteral("CHeadingStyle"); }

private:
    // Filled from the page font on demand; not saved.
    std::unique_ptr<CHTMLFont> m_pComputedFont;
};

// Style of page titles (class "page_heading"): a heading style.
class CPageHeadingStyle : public CHeadingStyle
{
public:
    explicit CPageHeadingStyle(IFormStyle2* container = nullptr);
    ~CPageHeadingStyle() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetCSSClassName() override { return QStringLiteral("page_heading"); }

    static QString _getClassName() { return QStringLiteral("CPageHeadingStyle"); }
};

// Style of field labels: classes "bvn_form_label" and "element_label". It
// follows and feeds the label text styles of the old visual form style.
class CLabelStyle : public CGenericTextStyle
{
public:
    explicit CLabelStyle(IFormStyle2* container = nullptr);
    ~CLabelStyle() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    void Import(CFormStyle* formStyle) override;
    void UpdateOldFormStyle(CFormStyle* formStyle) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetCSSClassName() override { return QStringLiteral("bvn_form_label"); }

    // The background and font declarations into the rule the caller opened.
    void GenerateStyleOnly(IStyleCodeGen* writer);

    static QString _getClassName() { return QStringLiteral("CLabelStyle"); }
};

// Style of page numbers (class "page_number").
class CPageNumberStyle : public CGenericTextStyle
{
public:
    explicit CPageNumberStyle(IFormStyle2* container = nullptr);
    ~CPageNumberStyle() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetCSSClassName() override { return QStringLiteral("page_number"); }

    static QString _getClassName() { return QStringLiteral("CPageNumberStyle"); }
};
