#pragma once

#include <QString>

#include "TextBlock.h"

// A link on the form, shown as text or as a picture, that opens its address
// in a new window, the same window or a popup drawn by the form's script.
// Its font follows the page font; it stays blue and underlined.
class CDocModelHyperLink : public CTextBlock
{
public:
    enum ELinkType : qint32 { eTextLink = 1, eImageLink = 2 };                       // not 1: a picture
    enum ETargetType : qint32 { eNewWindow = 1, ePopupWindow = 2, eSameWindow = 3 }; // not 1 or 2: same

    CDocModelHyperLink();
    CDocModelHyperLink(const CDocModelHyperLink& other) = default;
    CDocModelHyperLink& operator=(const CDocModelHyperLink& other) = default;
    ~CDocModelHyperLink() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetInnerObjTag() override;
    void AddAdditionalAttributes(IElementCodeGen* writer) override;
    void GenerateInsideContent(IElementCodeGen* writer) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    int CopyTo(CFormElement* target) override;
    bool Compare(CFormElement* other) override;

    QString GetURL() const { return m_strURL; }
    void SetURL(const QString& url) { m_strURL = url; }
    QString GetImageFilePath() const { return m_strImageFile; }
    void SetImageFilePath(const QString& path) { m_strImageFile = path; }
    ELinkType GetLinkType() const { return m_eLinkType; }
    void SetLinkType(ELinkType type) { m_eLinkType = type; }
    ETargetType GetTargetType() const { return m_eTargetType; }
    void SetTargetType(ETargetType type) { m_eTargetType = type; }
    void GetPopupSize(int& width, int& height) const
    {
        width = m_nPopupWidth;
        height = m_nPopupHeight;
    }
    void SetPopupSize(int width, int height)
    {
        m_nPopupWidth = width;
        m_nPopupHeight = height;
    }

    static QString GetObjectName() { return QStringLiteral("DocModelHyperLink"); }

private:
    // Blue and underlined, whatever the page font says.
    void SetLinkLook();

    QString m_strURL;
    QString m_strImageFile;
    ELinkType m_eLinkType = eTextLink;
    ETargetType m_eTargetType = eNewWindow;
    qint32 m_nPopupWidth = 500;
    qint32 m_nPopupHeight = 300;
};
