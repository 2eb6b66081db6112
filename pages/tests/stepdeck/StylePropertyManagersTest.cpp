// The style property managers over a style: their tabs and items, the values
// they move between the items and the style, and the change notification.
#include <QStringList>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

#include "ColorButton.h"
#include "ColorFactoryScope.h"
#include "ColorObjects.h"
#include "FormStyle.h"
#include "StylePropertyManagers.h"
#include "TestArchive.h"
#include "VisualFormStyle.h"

namespace {
// The style's saved text.
QString StyleText(CFormStyle& style)
{
    // Comparing saved text lets a test notice a change in any field the style saves, without
    // naming that field.
    CTestArchive archive("style.txt");
    archive.Save(&style);
    return archive.Text();
}

// Every field the managers show set apart from its default and from each
// other, with "none" colours and a keyword size among them.
void ChangeEveryStyleField(CFormStyle& style)
{
    CVisualFormStyle* visual = style.GetVisualFormStyle();
    // The position in this list fixes the values a style gets, since the loop numbers the entries
    // from 1 to 13. m_NormalFieldStyle is second, and a later test expects "Face2" and "x-small"
    // from it, so inserting or reordering entries changes what that test must expect.
    std::vector<CTextStyle*> texts = {
        &style.m_RequiredFieldStyle,     &style.m_NormalFieldStyle,
        &style.m_ElementLabelStyle,      &style.m_FormHeadingStyle,
        &style.m_SubHeadingStyle,        &style.m_TextBlockStyle,
        &style.m_ErrorStringStyle,       style.m_ImageButtonStyle.GetTextStyle(),
        visual->GetFormLabelTextStyle(), visual->GetElementLabelTextStyle(),
        visual->GetErrorTextStyle(),     visual->GetErrorBoxStyle()->GetTextStyle(),
        visual->GetErrorTextStyle2(),
    };
    quint8 n = 0;
    for (CTextStyle* text : texts) {
        ++n;
        CHTMLFont* font = text->GetFontRef();
        font->SetFontFace(QStringLiteral("Face%1").arg(n));
        // Odd numbers give a point size, even ones a keyword without a unit: 3 becomes "3" with
        // "pt", 2 becomes "x-small" with an empty unit.
        font->SetFontSize(n % 2 ? QString::number(n) : QStringLiteral("x-small"), n % 2 ? "pt" : "");
        // The flags follow different divisors so that they vary separately: 2 sets none of them, 3
        // sets bold and italic, 4 underline alone, 12 italic and underline.
        font->SetBold(n % 2);
        font->SetItalic(n % 3 == 0);
        font->SetUnderline(n % 4 == 0);
        text->GetModifiableTextColor()->SetRGB(n, 1, 2);
        // Numbers 3, 6, 9 and 12 get no background colour; the others carry their number in the
        // middle component, such as (3, 5, 4) for 5.
        if (n % 3 == 0)
            text->GetModifiableBgColor()->SetTransparent();
        else
            text->GetModifiableBgColor()->SetRGB(3, n, 4);
    }
    // The thicknesses set from here on are 3 to 8 without a repeat, so a thickness stored into the
    // wrong field changes the saved text.
    style.SetBorderThickness(4);
    style.GetBorderColor()->SetRGB(1, 2, 3);
    style.GetBgColor()->SetTransparent();
    style.SetMandatoryIndicator("(required)");
    style.m_nLineThickness = 3;
    style.GetLineColor()->SetRGB(7, 8, 9);
    style.GetBlankSeperatorBgColor()->SetTransparent();
    style.m_ImageButtonStyle.SetBorder(5);
    style.m_ImageButtonStyle.SetCurve(30);
    style.m_ImageButtonStyle.GetBorderColor()->SetRGB(20, 21, 22);
    visual->SetFormBorderThickness(6);
    visual->GetFormBorderColor()->SetRGB(30, 31, 32);
    visual->GetFormBgColor()->SetRGB(33, 34, 35);
    visual->SetErrorBorderThickness(7);
    visual->GetErrorBorderColor()->SetRGB(40, 41, 42);
    visual->GetErrorBoxStyle()->SetBorder(8);
    visual->GetErrorBoxStyle()->GetBorderColor()->SetRGB(50, 51, 52);
}

// The first item with id, in tab order.
template <class T> T* StyleItem(CPropertyItemManager& manager, int id)
{
    // An item that has the id but another type comes back as null without a failure being
    // recorded; a missing id records one as well. Tests use that null to check the kind of an
    // item.
    for (int tab = 0; tab < manager.GetTabCount(); ++tab)
        for (int i = 0; i < manager.GetTab(tab)->GetCount(); ++i)
            if (manager.GetTab(tab)->GetItem(i)->GetPropertyID() == id)
                return dynamic_cast<T*>(manager.GetTab(tab)->GetItem(i));
    ADD_FAILURE() << "no item " << id;
    return nullptr;
}

// "tab: id id id" per tab.
QStringList TabsAndIds(const CPropertyItemManager& manager)
{
    QStringList tabs;
    for (int tab = 0; tab < manager.GetTabCount(); ++tab) {
        // A tab without items would still give a line, its label and colon alone, so an empty tab
        // cannot go unnoticed in a comparison.
        QString line = manager.GetTab(tab)->GetLabel() + ":";
        for (int i = 0; i < manager.GetTab(tab)->GetCount(); ++i)
            line += QStringLiteral(" %1").arg(manager.GetTab(tab)->GetItem(i)->GetPropertyID());
        tabs << line;
    }
    return tabs;
}

// One manager for the round-trip loop, which handles the managers alike through their common base.
struct SStyleManagerCase
{
    // Printed when the texts differ, because one test runs through the whole table and the line
    // number alone would not tell which manager failed.
    const char* name;
    // Builds a new manager at each call and hands over its ownership, so nothing loaded from an
    // earlier style is carried along.
    std::function<std::unique_ptr<CCommonPropertyItemMgr>()> make;
};

const SStyleManagerCase kStyleManagers[] = {
    {"form style", [] { return std::make_unique<CFormStylePropertyItemManager>(); }},
    {"parsed form", [] { return std::make_unique<CParsedFormStylePropertyMgr>(); }},
    {"visual form", [] { return std::make_unique<CVisualFormPropertyItemMgr>(); }},
};

class StylePropertyManagers : public ::testing::Test
{
protected:
    // As a member, the scope is entered before a test body starts and left after the body's styles
    // and managers are destroyed.
    const CColorFactoryScope m_colours;
};
} // namespace

TEST_F(StylePropertyManagers, HaveTheirTabsAndItemsInOrder)
{
    // Comparing complete lists catches a missing, extra or moved tab or item. The ids identify
    // fields and do not give the order: 130 follows 105 here, and the tab with 124 comes before
    // the one with 109.
    EXPECT_EQ(TabsAndIds(CFormStylePropertyItemManager()),
              QStringList({"Form General: 100 101 102", "Captions of Mandatory Fields: 103 104 105 130",
                           "Captions of Normal Fields: 106 107 108", "Error Strings: 127 128 129",
                           "Element Labels: 124 125 126", "Form Heading: 109 110 111",
                           "Subheadings: 112 113 114", "Text Blocks: 115 116 117",
                           "Horizontal Line Separator: 121 122", "Blank Separator: 123"}));
    EXPECT_EQ(TabsAndIds(CParsedFormStylePropertyMgr()),
              QStringList({"Error Strings: 127 128 129", "Floating error box: 147 148 149 150 151",
                           "'Close' box of floating error box: 152 153 154"}));
    EXPECT_EQ(
        TabsAndIds(CVisualFormPropertyItemMgr()),
        QStringList({"Form General: 100 101 102", "Labels: 133 134 135", "Element Labels: 124 125 126",
                     "Headings: 109 110 111", "Image Buttons: 141 142 143 144 145 146",
                     "Error display box: 127 128 129 132 131", "Floating error box: 147 148 149 150 151",
                     "'Close' box of floating error box: 152 153 154"}));

    // The kinds and labels of a text-style row and of the odd items.
    CVisualFormPropertyItemMgr visual;
    EXPECT_NE(StyleItem<CPropertyItemFont>(visual, 141), nullptr);
    EXPECT_EQ(StyleItem<CPropertyItemColor>(visual, 142)->GetLabel(), "Text Color");
    EXPECT_EQ(StyleItem<CPropertyItemColorNoneable>(visual, 143)->GetLabel(), "Background Color");
    EXPECT_EQ(StyleItem<CPropertyItemString>(visual, 146)->GetLabel(), "Curvy corners(0-90)");
    // A noneable colour item is also a CPropertyItemColor, so finding 132 under that type is not
    // enough; the second cast shows that this colour offers no "none".
    EXPECT_EQ(dynamic_cast<CPropertyItemColorNoneable*>(StyleItem<CPropertyItemColor>(visual, 132)), nullptr);
    CFormStylePropertyItemManager form;
    EXPECT_EQ(StyleItem<CPropertyItemString>(form, 130)->GetLabel(), "Mandatory - Indicator");
    EXPECT_NE(StyleItem<CPropertyItemColorNoneable>(form, 123), nullptr);
}

TEST_F(StylePropertyManagers, LoadThenStoreLeavesTheSavedStyleTheSame)
{
    for (const auto& c : kStyleManagers) {
        // A new style for each manager keeps one manager's store from hiding or causing a
        // difference in the next one's comparison.
        CFormStyle style;
        ChangeEveryStyleField(style);
        const QString before = StyleText(style);
        const auto manager = c.make();
        // Nothing is edited between load and store, so a value lost on the way, such as "none" or
        // a size without a unit, shows as changed text. A manager that read and wrote the same
        // wrong field would still pass; the next test ties ids to particular fields.
        EXPECT_TRUE(manager->LoadFromStyle(&style));
        EXPECT_TRUE(manager->StoreToStyle(&style));
        EXPECT_EQ(StyleText(style), before) << c.name;
    }
}

TEST_F(StylePropertyManagers, ItemsShowAndStoreTheirOwnFields)
{
    CFormStyle style;
    ChangeEveryStyleField(style);
    CVisualFormStyle* visual = style.GetVisualFormStyle();

    CFormStylePropertyItemManager form;
    form.LoadFromStyle(&style);
    int number = 0;
    // The item holds text, and this overload gives it as a number: the line thickness of 3 set
    // above.
    StyleItem<CPropertyItemString>(form, 121)->GetData(number);
    EXPECT_EQ(number, 3);
    quint32 colour = 0;
    StyleItem<CPropertyItemColor>(form, 123)->GetData(colour);
    EXPECT_EQ(colour, kColorTransparent);
    QString face, size;
    int bold = -1, italic = -1, underline = -1;
    // Item 106 is the font of m_NormalFieldStyle, number 2 in ChangeEveryStyleField, hence
    // "Face2", the keyword size and no flag set.
    StyleItem<CPropertyItemFont>(form, 106)->GetItemData(face, size, bold, italic, underline);
    EXPECT_EQ(QStringList({face, size}), QStringList({"Face2", "x-small"}));
    EXPECT_EQ(QList<int>({bold, italic, underline}), QList<int>({0, 0, 0}));
    EXPECT_EQ(StyleItem<CPropertyItemString>(form, 130)->GetData(), "(required)");

    StyleItem<CPropertyItemFont>(form, 124)->SetItemData("Serif", "1.5em", 1, 1, 0);
    // The background was "none" until now, so this also covers the change from no colour to a real
    // one.
    StyleItem<CPropertyItemColorNoneable>(form, 102)->SetData(0x00123456u);
    // Typed with a unit, the thickness arrives in the style as the plain number 9.
    StyleItem<CPropertyItemString>(form, 100)->SetData(QString("9px"));
    form.StoreToStyle(&style);
    const CHTMLFont* labels = style.m_ElementLabelStyle.GetFontRef();
    EXPECT_EQ(labels->GetFontName(), "Serif");
    // The size goes in as one string and is kept as number and unit, so the two parts are joined
    // again for the comparison.
    EXPECT_EQ(labels->GetFontSize() + labels->GetFontSizeUnits(), "1.5em");
    EXPECT_TRUE(labels->IsBold() && labels->IsItalic() && !labels->IsUnderline());
    EXPECT_EQ(style.GetBgColor()->GetColor(), 0x00123456u);
    EXPECT_EQ(style.GetBorderThickness(), 9);

    // The corner curve is stored as typed, beyond its range.
    CVisualFormPropertyItemMgr visualManager;
    // The second manager loads after the first has stored, so it starts from the edited style and
    // its own store must leave the 9 in place.
    visualManager.LoadFromStyle(&style);
    StyleItem<CPropertyItemString>(visualManager, 146)->SetData(120);
    StyleItem<CPropertyItemString>(visualManager, 131)->SetData(11);
    visualManager.StoreToStyle(&style);
    EXPECT_EQ(*style.m_ImageButtonStyle.GetCurveRef(), 120);
    EXPECT_EQ(visual->GetErrorBorderThickness(), 11);
    EXPECT_EQ(style.GetBorderThickness(), 9) << "the visual form's border is its own";
}

TEST_F(StylePropertyManagers, AnIdMeansTheSameFieldInEveryManagerThatSharesIt)
{
    CFormStyle style;
    ChangeEveryStyleField(style);
    CParsedFormStylePropertyMgr parsed;
    parsed.LoadFromStyle(&style);
    // These edits go through the parsed form's manager and are looked up through the visual form's
    // manager below, with the style as the only link between them.
    StyleItem<CPropertyItemColor>(parsed, 148)->SetData(0x00ABCDEFu);
    StyleItem<CPropertyItemString>(parsed, 150)->SetData(13);
    StyleItem<CPropertyItemColor>(parsed, 128)->SetData(0x00010101u);
    parsed.StoreToStyle(&style);

    CVisualFormPropertyItemMgr visual;
    visual.LoadFromStyle(&style);
    quint32 colour = 0;
    StyleItem<CPropertyItemColor>(visual, 148)->GetData(colour);
    EXPECT_EQ(colour, 0x00ABCDEFu);
    int number = 0;
    StyleItem<CPropertyItemString>(visual, 150)->GetData(number);
    EXPECT_EQ(number, 13);
    // 128 is the old error strings here and the error display box there.
    StyleItem<CPropertyItemColor>(visual, 128)->GetData(colour);
    // The visual manager still shows the colour ChangeEveryStyleField gave the eleventh text
    // style, (11, 1, 2), although the parsed manager has just stored another colour under the same
    // id.
    EXPECT_EQ(colour, style.GetVisualFormStyle()->GetErrorTextStyle()->GetModifiableTextColor()->GetColor());
    EXPECT_EQ(style.m_ErrorStringStyle.GetModifiableTextColor()->GetColor(), 0x00010101u);
}

namespace {
// Records the change and what the list shows for the line at that moment.
class CStyleSinkProbe : public CFormStylePropertyNotificationSink
{
public:
    explicit CStyleSinkProbe(QTableWidget* table) : m_table(table) {}
    void OnPropetyChange() override
    {
        // Row 1 is the second item of the first tab, the border colour with id 101; column 1 holds
        // its colour button.
        auto* swatch = qobject_cast<CColorButton*>(m_table->cellWidget(1, 1));
        // The odd value stands for a cell without a colour button, so that case fails the
        // comparison instead of dereferencing null.
        shownAtCall << (swatch ? swatch->GetColor() : 0xDEADu);
    }
    // A list rather than a single value, so the number of calls is checked along with the colour.
    QList<quint32> shownAtCall;

private:
    QTableWidget* m_table;
};
} // namespace

TEST_F(StylePropertyManagers, AChangeTellsTheSinkBeforeTheListShowsIt)
{
    CFormStyle style;
    style.GetBorderColor()->SetColor(0x00111111u);
    CPropertyListCtrl list;
    CFormStylePropertyItemManager manager;
    manager.LoadFromStyle(&style);
    list.SetPropertyItemManager(&manager);
    auto* border = StyleItem<CPropertyItemColor>(manager, 101);
    border->SetData(0x00222222u);
    // The last argument is the item's row in the list and has to match the cell read afterwards:
    // 101 comes second among 100, 101 and 102.
    manager.OnDataChanged(border, &list, 1); // without a sink: only the list
    EXPECT_EQ(qobject_cast<CColorButton*>(list.Table()->cellWidget(1, 1))->GetColor(), 0x00222222u);

    CStyleSinkProbe sink(list.Table());
    manager.SetNotificationSink(&sink);
    border->SetData(0x00333333u);
    manager.OnDataChanged(border, &list, 1);
    // Exactly one call, and the list still had the previous colour. A sink must therefore take the
    // new value from the item or manager, not from the list.
    EXPECT_EQ(sink.shownAtCall, QList<quint32>({0x00222222u}));
    EXPECT_EQ(qobject_cast<CColorButton*>(list.Table()->cellWidget(1, 1))->GetColor(), 0x00333333u);
}
