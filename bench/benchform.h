/*
 * Builds a large form in memory and can save a form as a project file. BuildDocument makes an
 * empty CFormData and FillBigForm fills it: first the pages, then the elements with their items
 * and rules, each put into the form's container and on a page, and last the sections and page
 * conditions. Conditions refer to elements by name, so the "field_N" naming ties these steps
 * together.
 */
#pragma once

// The form of the benchmarks that need a big one: 1000 elements of mixed
// kinds with rules (some conditional), ten pages with two conditional
// sections each, and every element placed on a page. Needs the colour
// objects (CFormObjectMaker::InitWnd).

#include <QString>

#include <cstdlib>
#include <iterator>
#include <memory>

#include "BetterTextArchiver.h"
#include "CheckboxGroup.h"
#include "Conditions.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "ListElements.h"
#include "Validation.h"
#include "WinFile.h"

namespace benchform {

// Saves the document as a project file, as the program does.
inline void SaveDocument(CFormData& form, const QString& path)
{
    // Each layer is given a pointer to the one before it, so they are declared from the file
    // upwards and destroyed in reverse.
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    ar.CreateFileW(path);
    ar.WriteHeader(QStringLiteral("quillworks"), CEnhArchiver::CreateVersion(1, 31),
                   QStringLiteral("Brevanto Forms"));
    // The header went through ar and the form goes through the archiver beneath it, into the same
    // file. The header must therefore be written first.
    form.Save(&archiver, 0);
    archiver.Close();
}

// FillBigForm also relies on 100 elements to a page, in i % 100 and p * 100. Changing either
// constant means changing those too.
inline constexpr int kElements = 1000;
inline constexpr int kPages = 10;

// The kinds cycled through; each gets the rule that fits it.
struct SKind
{
    EElementType type;
    EValidationType rule;
};
// With 14 entries, 1000 elements make 71 full rounds and 6 more, so the first six entries are used
// 72 times and the rest 71 times.
const SKind kKinds[] = {
    {eTextBox, eValidationReqdField},
    {eMultilineText, eValidationMaxLen},
    {eSingleCheckBox, eValidationShouldSelChk},
    {eCheckboxGroup, eValidationSelMinChk},
    {eRadioGroup, eValidationReqdRadio},
    {eListBox, eValidationDontSelectItem},
    {eDropdownList, eValidationReqdField},
    {eDecimalField, eValidationGreaterThan},
    {eHidden, eValidationNone},
    {eDatePicker, eValidationReqdField},
    {eFileUploadEx, eValidationReqdFile},
    {eMultiSelectBox, eValidationSelMinChk},
    {eTextBox, eValidationRegExp},
    {eSubmitButton, eValidationNone},
};

// Tries the three item-holding classes in turn and uses the first that fits; an element of another
// class gets no items. Only the first of the four items is added with true.
inline void AddItems(CFormElement* element, int index)
{
    for (int k = 0; k < 4; ++k) {
        const QString caption = QStringLiteral("Choice %1 of field %2").arg(k).arg(index);
        const QString value = QStringLiteral("v%1").arg(k);
        if (auto* group = dynamic_cast<CCheckboxGroup*>(element))
            group->AddItem(k == 0, caption, value);
        else if (auto* radio = dynamic_cast<CRadioGroup*>(element))
            radio->AddItem(k == 0, caption, value);
        else if (auto* list = dynamic_cast<CListBoxElement*>(element))
            list->AddItem(k == 0, caption, value);
    }
}

// Fills form (a new one) with the big form.
inline void FillBigForm(CFormData* form)
{
    form->SetFormName(QStringLiteral("BigForm"));
    form->SetFormHeading(QStringLiteral("A form of a thousand elements"));
    CFormElementContainer* elements = form->GetElementContainer();
    CFormPageContainer* pages = form->GetPageContainer();
    // The first page is fetched from the container, so the loop below starts at 1 and adds the
    // other nine.
    CFormPage* first = pages->GetCreatePage(0);
    first->SetPageSize(800, 3000);
    for (int p = 1; p < kPages; ++p) {
        auto* page = new CFormPage;
        page->SetPageSize(800, 3000);
        pages->InsertPage(p, page);
    }

    CFormElementFactory factory;
    QString previous;
    for (int i = 0; i < kElements; ++i) {
        const SKind& kind = kKinds[i % std::size(kKinds)];
        // Components (the date picker) are made by their tag only.
        CFormElement* element = factory.CreateFormElement(kind.type);
        if (element == nullptr)
            element =
                factory.CreateFormElement(QString::fromLatin1(CFormElementFactory::FindKind(kind.type)->tag));
        if (element == nullptr)
            std::abort();
        element->SetName(QStringLiteral("field_%1").arg(i));
        element->SetCaption(QStringLiteral("Caption of field %1").arg(i));
        // Rows are 28 apart and 24 high, starting again on each page: element 205 spans 140 to
        // 164. The last row ends at 99 * 28 + 24 = 2796, within the page height of 3000.
        const int top = (i % 100) * 28;
        element->SetElementRect(20, top, 380, top + 24);
        AddItems(element, i);
        if (kind.rule != eValidationNone) {
            CValidationContainer* rules = element->GetValidationContainer();
            const int at = rules->AddValidation(kind.rule, element);
            // A negative index means there is no rule to attach a condition to. Element 0 has no
            // predecessor, so the first candidate is element 3, which depends on field_2. Element
            // 36 is a hidden field (36 % 14 = 8) and gets neither rule nor condition.
            if (at >= 0 && !previous.isEmpty() && i % 3 == 0) {
                // Every third rule applies only when the field before is filled.
                rules->GetAt(at)->GetValidationCondition()->SetData(previous, eCondNotEmpty, QString());
            }
        }
        elements->AddElement(element);
        // Multiplying before dividing keeps the integer result exact: 99 * 10 / 1000 is page 0,
        // 100 gives page 1 and 999 gives page 9.
        pages->GetPage(i * kPages / kElements)->AddElement(element);
        previous = element->GetName();
    }

    for (int p = 0; p < kPages; ++p) {
        CFormPage* page = pages->GetPage(p);
        page->SetPageTitle(QStringLiteral("Page %1").arg(p + 1));
        for (int s = 0; s < 2; ++s) {
            auto* section = new CFormSectionData;
            // The two sections cover 0 to 1400 and 1400 to 2800, which takes in all the rows.
            section->SetRect(s * 1400, s * 1400 + 1400);
            CConditionalValidation condition;
            // Both sections depend on the first field of their own page, field_300 for p = 3.
            condition.SetData(QStringLiteral("field_%1").arg(p * 100), eCondEquals, QStringLiteral("yes"));
            section->GetConditions()->Add(&condition);
            page->AddSection(section);
        }
        // A later page depends on the last field of the page before it, field_299 for p = 3. The
        // first page has none before it and stays unconditional.
        if (p > 0) {
            page->SetShowOnCondition(true);
            CConditionalValidation condition;
            condition.SetData(QStringLiteral("field_%1").arg(p * 100 - 1), eCondNotEmpty, QString());
            page->GetConditions()->Add(&condition);
        }
    }
    // Comes last, when all elements are in the container.
    form->InitVisualStyleForAllElements();
}

// The caller owns the returned form.
inline std::unique_ptr<CFormData> BuildDocument()
{
    auto form = std::make_unique<CFormData>();
    FillBigForm(form.get());
    return form;
}

} // namespace benchform
