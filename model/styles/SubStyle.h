#pragma once

#include <QString>

#include <memory>
#include <vector>

class CAbstractArchiver;
class CBackgroundStyle;
class CBorderStyle;
class CHTMLFont;

// The part of a style with states that belongs to one interaction state.
class CSubStyle
{
public:
    CSubStyle() = default;
    virtual ~CSubStyle();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    QString GetClassName() const { return m_strClassName; }
    void SetClassName(const QString& className) { m_strClassName = className; }

    static QString _getClassName() { return QStringLiteral("CSubStyle"); }

private:
    int m_nState = 1;
    QString m_strClassName;
};

// The state part of a text-box style: border, background and font.
class CTextBoxSubStyle : public CSubStyle
{
public:
    CTextBoxSubStyle();
    CTextBoxSubStyle(const CTextBoxSubStyle&) = delete;
    CTextBoxSubStyle& operator=(const CTextBoxSubStyle&) = delete;

    ~CTextBoxSubStyle() override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CBorderStyle* GetBorderStyle() const { return m_pBorderStyle.get(); }
    CBackgroundStyle* GetBgStyle() const { return m_pBgStyle.get(); }
    CHTMLFont* GetFont() const { return m_pFont.get(); }

    static QString _getClassName() { return QStringLiteral("CTextBoxSubStyle"); }

private:
    std::unique_ptr<CBorderStyle> m_pBorderStyle;
    std::unique_ptr<CBackgroundStyle> m_pBgStyle;
    std::unique_ptr<CHTMLFont> m_pFont;
};

// The sub-styles of a style with states; deletes them when destroyed.
class CSubStyleArray
{
public:
    CSubStyleArray() = default;
    CSubStyleArray(const CSubStyleArray&) = delete;
    CSubStyleArray& operator=(const CSubStyleArray&) = delete;
    ~CSubStyleArray();

    void Add(CSubStyle* subStyle); // takes ownership
    int GetSize() const { return int(m_items.size()); }
    CSubStyle* GetAt(int index) const; // CInvalidArgException outside the array
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CSubStyle>> m_items;
};
