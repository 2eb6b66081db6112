#pragma once

#include <QString>

#include "ElementTypes.h"
#include "Rect.h"

class CAbstractArchiver;
class CFormStyle;
class CFormStyle2;
class CGroupItemArray;
class CValidationContainer;
class IElementCodeGen;
class IElementTagUpdater;
class IValidationGen;

// An element's rectangle on its page canvas, in canvas pixels (right and
// bottom exclusive), with its stacking order (0 = none).
class CElementRect
{
public:
    CElementRect() = default;
    CElementRect(int left, int top, int right, int bottom);
    CElementRect(const CElementRect& other) = default;
    CElementRect& operator=(const CElementRect& other) = default;
    virtual ~CElementRect();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void CopyFromRect(const CRect& rect); // the z-order is reset to 0
    void SetRect(int left, int top, int right, int bottom);
    CRect GetRect() const { return CRect(m_left, m_top, m_right, m_bottom); }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    int GetRight() const { return m_right; }
    int GetBottom() const { return m_bottom; }
    void SetZorder(int zorder) { m_zorder = zorder; }
    int GetZorder() const { return m_zorder; }
    int GetWidth() const { return m_right - m_left; }
    int GetHeight() const { return m_bottom - m_top; }

    bool Compare(const CElementRect& other) const;
    bool IsNullRect() const; // the z-order does not count
    void DeflateRect(int n);
    bool DoesFitInside(const CRect& rect) const;
    bool DoesTopPartFitInside(const CRect& rect) const; // the bottom may stick out
    // Whether the top lies in the band from division's top to just above its
    // bottom, wherever the sides are: of bands that meet, a rectangle starts
    // in exactly one (one whose top is on a boundary, in the band below it).
    bool StartsIn(const CRect& division) const;

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_zorder = 0;
};

typedef int EHelpTipFormat;

// A field's help text; stored with the field, shown by no generated page.
class CHelpTip
{
public:
    CHelpTip() = default;
    CHelpTip(const CHelpTip& other) = default;
    CHelpTip& operator=(const CHelpTip& other) = default;
    virtual ~CHelpTip();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetHelpTip(EHelpTipFormat format, const QString& text);
    void GetHelpTip(EHelpTipFormat& format, QString& text) const;

private:
    EHelpTipFormat m_format = 0;
    QString m_text;
};

// Abstract base of every element of a form. The element list of the document
// owns the elements; each kind writes itself through the element writer in
// the table layout (GenerateCode) and the positioned layout
// (GenerateDivBasedCode), and its rules through the validation writer.
class CFormElement
{
public:
    CFormElement() = default;
    CFormElement(const CFormElement& other) = default;
    CFormElement& operator=(const CFormElement& other) = default;

    virtual ~CFormElement();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);
    virtual void Destroy();
    virtual QString GetName();
    virtual QString GetInternalName();
    virtual QString GetNameInTheFormCode();
    virtual EElementType GetElementType() = 0;
    virtual QString GetElementNamePrefix() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual QString GetCaption() = 0;
    // The id of the one field the element's caption names, or empty when
    // it has none (groups, fields of several inputs).
    virtual QString GetCaptionTargetId() { return QString(); }
    virtual CValidationContainer* GetValidationContainer();
    virtual int IsField();
    virtual void GenerateCode(IElementCodeGen* writer);
    virtual void GenerateValidations(IValidationGen* writer);
    virtual int IsValidationsPresent();
    virtual CFormElement* Clone();
    virtual int CopyTo(CFormElement* target);
    virtual int IsCloneable();
    virtual int NeedNameUpdateInPage();
    virtual void GetNameUpdateInfo(QString& name, quint32& start, quint32& end);
    virtual QString GetTypeString();
    virtual QString GetExtraInfoString();
    virtual CElementRect GetElementRect();
    virtual CElementRect* GetElementRectPtr();
    virtual void SetElementRect(int left, int top, int right, int bottom);
    virtual void GenerateDivBasedCode(IElementCodeGen* writer);
    virtual bool SuggestSaving();
    virtual void GetFieldType(QString& type, int& size);
    virtual bool IsSpecialField();
    virtual bool Compare(CFormElement* other);
    virtual void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag);
    virtual void UpdateValue(IElementTagUpdater* updater);
    virtual int GetTabIndex();
    virtual void SetTabIndex(int tabIndex);
    virtual bool IsTabIndexSupported();
    virtual int GetTabIndexIncremenet();
    virtual QString GetContainerID();
    virtual int IsGroupElement();
    virtual bool IsSaveableField();
    virtual void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script);
    virtual bool IsDBSupportRequired();
    virtual CGroupItemArray* GetGroupItemArray();
    virtual EElementType NeedConversion();
    virtual bool LoadFrom(CFormElement* other);

    quint32 GetPageID() const { return m_nPageID; }
    void SetPageID(quint32 pageId) { m_nPageID = pageId; }
    int GetElementTop();

private:
    quint32 m_nPageID = 0;
};
