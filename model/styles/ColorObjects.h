/*
 * Defines the colour interface that style classes work with, its one implementation over a packed
 * number, and the factory that creates it. Style code asks CFormObjectMaker for a colour and
 * receives only the abstract type, so the concrete class can be changed in the factory alone. The
 * static factory is shared by the whole process and must be installed before the first request.
 */
#pragma once

#include <QString>

class CAbstractArchiver;
class IElementCodeGen;

// Colours are 0x00BBGGRR (red in the low byte) with two reserved values.
constexpr quint32 kColorTransparent = 0xFF000000u;
constexpr quint32 kColorUnknown = 0xFE000000u; // not set: the owner cascades to its parent style
constexpr quint32 kColorInitial = 0x00FFFFFFu;

// No method is const, getters included, so a const CAbstractColor can't be read. Const style
// methods still work because they hold the colour through a pointer.
class CAbstractColor
{
public:
    virtual void SetColor(quint32 color) = 0;
    virtual void SetRGB(quint8 red, quint8 green, quint8 blue) = 0;
    virtual quint8 GetRed() = 0;
    virtual quint8 GetGreen() = 0;
    virtual quint8 GetBlue() = 0;
    virtual quint32 GetColor() = 0;
    virtual void GetColor(quint32& color) = 0;
    // Gives direct access to the stored number, bypassing the setters; the colour object keeps
    // ownership.
    virtual quint32* GetColorRef() = 0;
    virtual int Save(CAbstractArchiver* archiver) = 0;
    virtual int Load(CAbstractArchiver* archiver) = 0;
    virtual void AddAsAttribute(const QString& name, IElementCodeGen* writer) = 0;
    virtual QString GetCSSColor() = 0;
    virtual bool IsTransparent() = 0;
    virtual void SetTransparent() = 0;
    virtual void CopyTo(CAbstractColor* other) = 0;
    virtual bool IsUnknown() = 0;
    virtual void SetUnknown() = 0;
    virtual bool Compare(CAbstractColor* other) = 0;
    virtual ~CAbstractColor() = default;
};

class CWinColor : public CAbstractColor
{
public:
    CWinColor() = default;
    void SetColor(quint32 color) override;
    void SetRGB(quint8 red, quint8 green, quint8 blue) override;
    quint8 GetRed() override;
    quint8 GetGreen() override;
    quint8 GetBlue() override;
    quint32 GetColor() override;
    void GetColor(quint32& color) override;
    quint32* GetColorRef() override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    void AddAsAttribute(const QString& name, IElementCodeGen* writer) override;
    QString GetCSSColor() override;
    bool IsTransparent() override;
    void SetTransparent() override;
    void CopyTo(CAbstractColor* other) override;
    bool IsUnknown() override;
    void SetUnknown() override;
    bool Compare(CAbstractColor* other) override;

private:
    // A new colour is white, not unknown, so an owner that wants to cascade to its parent style
    // must call SetUnknown itself.
    quint32 m_value = kColorInitial;
};

class CAbstractFormObjectFactory
{
public:
    virtual CAbstractColor* CreateColorObject() = 0; // owned by the caller
    virtual ~CAbstractFormObjectFactory() = default;
};

class CWndFormObjectFactory : public CAbstractFormObjectFactory
{
public:
    CAbstractColor* CreateColorObject() override;
};

// The one colour factory of the process, installed at start-up.
class CFormObjectMaker
{
public:
    static int InitWnd();
    static void Destroy();
    static CAbstractColor* CreateNewColorObject(); // owned by the caller; needs InitWnd

    // Owned by this class: InitWnd and Destroy delete it, so other code must not. It is null until
    // InitWnd has run and again after Destroy.
    static CAbstractFormObjectFactory* m_pFactory;
};
