#pragma once

#include <QString>

#include <memory>

class CAbstractArchiver;
class CAbstractColor;
class IStyleCodeGen;

// A border of a width and a colour, always drawn solid.
class CSimpleBorderStyle
{
public:
    CSimpleBorderStyle();
    CSimpleBorderStyle(const CSimpleBorderStyle&) = delete;
    CSimpleBorderStyle& operator=(const CSimpleBorderStyle&) = delete;

    virtual ~CSimpleBorderStyle();
    // One declaration under attributeName ("border" when empty); a border
    // that is not drawn is always "border" "none".
    virtual void GenerateCode(IStyleCodeGen* writer, const QString& attributeName);
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    CAbstractColor* GetColor() const { return m_pColor.get(); }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }

    void CopyTo(CSimpleBorderStyle* other) const; // width and colour value
    bool Compare(const CSimpleBorderStyle* other) const;

    static QString _getClassName() { return QStringLiteral("CSimpleBorderStyle"); }

private:
    std::unique_ptr<CAbstractColor> m_pColor;
    qint32 m_nWidth = 0;
};
