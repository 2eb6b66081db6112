#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "SubStyle.h"

class CAbstractArchiver;
class CFormStyle;
class IFormStyle2;
class IStyleCodeGen;

// Base of every per-kind element style: the style set that owns it and
// whether elements of the kind follow the form-wide style.
class CElementStyle
{
public:
    explicit CElementStyle(IFormStyle2* container = nullptr) : m_pContainer(container) {}
    CElementStyle(const CElementStyle& other) = default;
    CElementStyle& operator=(const CElementStyle& other) = default;

    virtual ~CElementStyle();
    virtual void GenerateCode(IStyleCodeGen* writer);
    virtual void Import(CFormStyle* formStyle);
    virtual void UpdateOldFormStyle(CFormStyle* formStyle);
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    bool UseGlobalStyle() const { return m_bUseGlobalStyle; }
    void SetUseGlobalStyle(bool use) { m_bUseGlobalStyle = use; }
    IFormStyle2* GetContainer() const { return m_pContainer; }
    void SetContainer(IFormStyle2* container) { m_pContainer = container; }
    void CopyTo(CElementStyle* other) const;        // container and flag
    bool Compare(const CElementStyle* other) const; // the flags only

    static QString _getClassName() { return QStringLiteral("CElementStyle"); }

private:
    IFormStyle2* m_pContainer = nullptr; // borrowed
    bool m_bUseGlobalStyle = true;
};

// An element style with one sub-style per interaction state.
class CElementStyleWithStates : public CElementStyle
{
public:
    CElementStyleWithStates() = default;
    explicit CElementStyleWithStates(CSubStyle* first); // takes ownership of first
    CElementStyleWithStates(const CElementStyleWithStates&) = delete;
    CElementStyleWithStates& operator=(const CElementStyleWithStates&) = delete;
    ~CElementStyleWithStates() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    // A new, empty sub-style of the derived kind, owned by the caller.
    virtual CSubStyle* CreateSubStyle() = 0;

    void Init(); // empties the sub-style list
    // The sub-style of a state (0 counts as 1), created and appended when missing.
    CSubStyle* GetCreateStateStyle(int state);
    const CSubStyleArray& GetSubStyles() const { return m_arrSubStyles; }

    static QString _getClassName() { return QStringLiteral("CElementStyleWithStates"); }

private:
    CSubStyleArray m_arrSubStyles;
};

// The element styles of a style set, owned; broadcasts to every member in order.
class CElementStyleArray
{
public:
    CElementStyleArray() = default;
    CElementStyleArray(const CElementStyleArray&) = delete;
    CElementStyleArray& operator=(const CElementStyleArray&) = delete;
    ~CElementStyleArray();

    void Add(CElementStyle* style); // takes ownership
    int GetSize() const { return int(m_items.size()); }
    CElementStyle* GetAt(int index) const; // CInvalidArgException outside the array
    void RemoveAll();

    void GenerateCode(IStyleCodeGen* writer);
    void Import(CFormStyle* formStyle);
    void UpdateOldFormStyle(CFormStyle* formStyle);

private:
    std::vector<std::unique_ptr<CElementStyle>> m_items;
};
