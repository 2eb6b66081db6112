#pragma once

#include <functional>

#include "PropertyList.h"

class CAbstractColor;
class CFormStyle;
class CHTMLFont;
class CTextStyle;

// Told whenever the user changed an item of a style property list.
class CFormStylePropertyNotificationSink
{
public:
    virtual ~CFormStylePropertyNotificationSink() = default;
    virtual void OnPropetyChange() = 0;
};

// The common base of the managers that show a form style in a property list.
// Each item's id alone names its field of the style; the same id means the
// same kind of field in every manager.
class CCommonPropertyItemMgr : public CPropertyItemManager
{
public:
    CCommonPropertyItemMgr();

    // The sink first, then the list's own handling.
    void OnDataChanged(CPropertyItem* item, CPropertyListCtrl* list, int index) override;
    // The items take their values from style.
    virtual bool LoadFromStyle(CFormStyle* style);
    // style takes the items' values.
    virtual bool StoreToStyle(CFormStyle* style);
    ~CCommonPropertyItemMgr() override;

    // Borrowed; null for none.
    void SetNotificationSink(CFormStylePropertyNotificationSink* sink) { m_pSink = sink; }

protected:
    // The field an item id stands for; all empty for an id without a field.
    struct SStyleField
    {
        std::function<int()> getNumber;
        std::function<void(int)> setNumber;
        std::function<QString()> getText;
        std::function<void(const QString&)> setText;
        CAbstractColor* color = nullptr;
        CHTMLFont* font = nullptr;
    };
    virtual SStyleField FieldOf(CFormStyle* style, int id) = 0;

    // The font, text colour and background colour of textStyle, at the ids
    // fontId to fontId + 2.
    static SStyleField TextStyleField(CTextStyle* textStyle, int fontId, int id);
    // The number behind value.
    static SStyleField NumberField(int* value);
    // The floating error box and its close box of the visual form style
    // (ids 147 to 154), shared by the managers that show them.
    static SStyleField FloatingErrorBoxField(CFormStyle* style, int id);

    // The items, enabled, with their ids.
    CPropertyItemString* AddString(CPropertyItemCategory* tab, const QString& label, int id);
    CPropertyItemColor* AddColor(CPropertyItemCategory* tab, const QString& label, int id);
    CPropertyItemColorNoneable* AddColorOrNone(CPropertyItemCategory* tab, const QString& label, int id);
    // "Font", "Text Color" and "Background Color" at fontId and the next two ids.
    void AddTextStyleItems(CPropertyItemCategory* tab, int fontId);
    // The tabs of the floating error box and of its close box.
    void AddFloatingErrorBoxTabs();
    CPropertyItemCategory* AddTab(const QString& label);

private:
    CFormStylePropertyNotificationSink* m_pSink = nullptr;
};

// A form built from the element list: the old form style.
class CFormStylePropertyItemManager : public CCommonPropertyItemMgr
{
public:
    CFormStylePropertyItemManager();

protected:
    SStyleField FieldOf(CFormStyle* style, int id) override;
};

// An imported form: the error strings and the floating error boxes.
class CParsedFormStylePropertyMgr : public CCommonPropertyItemMgr
{
public:
    CParsedFormStylePropertyMgr();

protected:
    SStyleField FieldOf(CFormStyle* style, int id) override;
};

// A form drawn on the canvas: the visual form style, the headings and the
// image buttons.
class CVisualFormPropertyItemMgr : public CCommonPropertyItemMgr
{
public:
    CVisualFormPropertyItemMgr();

protected:
    SStyleField FieldOf(CFormStyle* style, int id) override;
};
