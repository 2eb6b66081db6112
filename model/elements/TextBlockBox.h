#pragma once

#include <QString>

#include <memory>

#include "TextBlock.h"

class CAbstractColor;

// A text block in a bordered box that can scroll; its text keeps its line
// breaks.
class CTextBlockBox : public CTextBlock
{
public:
    CTextBlockBox();
    CTextBlockBox(const CTextBlockBox& other);
    CTextBlockBox& operator=(const CTextBlockBox& other);
    ~CTextBlockBox() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    // Border colour, width and scroll bar, then the text block; 0 for a
    // target that is not a boxed text block.
    int CopyTo(CFormElement* target) override;
    bool Compare(CFormElement* other) override;

    void GenerateOuterDivStyle(IStyleCodeGen* writer) override;
    void GenerateInnerDivStyle(IStyleCodeGen* writer) override;
    // The text with its line ends as HTML breaks.
    void GenerateInsideContent(IElementCodeGen* writer) override;

    int GetBorder() const { return m_nBorderWidth; }
    void SetBorder(int width) { m_nBorderWidth = width; }
    CAbstractColor* GetBorderColor() const { return m_pBorderColor.get(); } // owned here
    bool IsShowScrollbar() const { return m_bShowScrollbar != 0; }
    void EnableScrollbar(bool show) { m_bShowScrollbar = show ? 1 : 0; }

    static QString GetObjectName() { return QStringLiteral("TextblockBox"); }

private:
    int m_nBorderWidth = 1;
    std::unique_ptr<CAbstractColor> m_pBorderColor;
    quint8 m_bShowScrollbar = 0;
};
