#pragma once

#include <QStringList>

#include <memory>

#include "CalcField.h"
#include "CheckboxGroup.h"
#include "ColorFactoryScope.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "GroupItems.h"
#include "ListElements.h"
#include "TextBlock.h"
#include "TextBox.h"

// A form for the formula editor: the container index of each element is
// its place in this list.
//   0 "a"      text box
//   1 "total"  the calculated field being edited
//   2 "other"  another calculated field
//   3 "note"   a text block (no value)
//   4 "color"  radio group: red, green, blue
//   5 "size"   drop-down list: S, M
struct SCalcedTestForm
{
    CColorFactoryScope colors;
    std::unique_ptr<CFormData> form = std::make_unique<CFormData>();
    CCalcField* total = nullptr;
    CRadioGroup* color = nullptr;
    CDropdownList* size = nullptr;

    SCalcedTestForm()
    {
        auto* a = new CTextBox;
        a->SetName("a");
        Elements()->AddElement(a);
        total = new CCalcField;
        total->SetName("total");
        total->SetFormula("a*2");
        Elements()->AddElement(total);
        auto* other = new CCalcField;
        other->SetName("other");
        Elements()->AddElement(other);
        auto* note = new CTextBlock;
        note->SetName("note");
        Elements()->AddElement(note);
        color = new CRadioGroup;
        color->SetName("color");
        for (const char* item : {"red", "green", "blue"})
            color->GetGroupItemArray()->AddItem(0, item, item);
        Elements()->AddElement(color);
        size = new CDropdownList;
        size->SetName("size");
        for (const char* item : {"S", "M"})
            size->GetGroupItemArray()->AddItem(0, item, item);
        Elements()->AddElement(size);
    }

    CFormElementContainer* Elements() { return form->GetElementContainer(); }
};
