#pragma once

// Form documents for whole generations, built through the document model:
// the golden-file suite and the generation benchmark share them. Header only
// and free of the test framework, so the benchmark can include it.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdlib>
#include <memory>

#include "Buttons.h"
#include "CheckboxGroup.h"
#include "Conditions.h"
#include "CustomPageCode.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "ListElements.h"
#include "PrimitiveFormElement.h"
#include "SingleCheckBox.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"

namespace genfixtures {

// The application settings of the build tree, which name the installation
// files of the source tree's runtime folder: generation reads them as a user
// running the program from the build tree has them.
inline QList<QPair<QString, QString>> RuntimeSettings()
{
    QList<QPair<QString, QString>> settings;
    QFile file(QStringLiteral(BVN_APP_SETTINGS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value("values").toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.append({it.key(), it.value().toString()});
    return settings;
}

// Creates an element of the kind through the factory (components by their
// tag), names and places it, and adds it to the form and, when pageIndex is
// not negative, to that page.
inline CFormElement* AddElement(CFormData* form, EElementType type, const QString& name, int left, int top,
                                int right, int bottom, int pageIndex = -1)
{
    CFormElementFactory factory;
    CFormElement* element = factory.CreateFormElement(type);
    if (element == nullptr) {
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        element = kind ? factory.CreateFormElement(QString::fromLatin1(kind->tag)) : nullptr;
    }
    if (element == nullptr)
        std::abort();
    element->SetName(name);
    element->SetElementRect(left, top, right, bottom);
    form->GetElementContainer()->AddElement(element);
    if (pageIndex >= 0)
        form->GetPageContainer()->GetPage(pageIndex)->AddElement(element);
    return element;
}

// A label in the positioned layout; the table layout writes captions itself.
inline CFieldLabel* AddLabel(CFormData* form, const QString& name, const QString& text,
                             const QString& labelFor, int left, int top, int pageIndex = -1)
{
    auto* label = static_cast<CFieldLabel*>(
        AddElement(form, eFieldLabel, name, left, top, left + 120, top + 20, pageIndex));
    label->SetText(text);
    label->SetLabelFor(labelFor);
    return label;
}

// Buttons drawn as images need the picture maker; plain inputs keep the
// output the same everywhere.
inline CFormButton* AddButton(CFormData* form, EElementType type, const QString& name, const QString& label,
                              int left, int top, int pageIndex = -1)
{
    auto* button =
        static_cast<CFormButton*>(AddElement(form, type, name, left, top, left + 100, top + 26, pageIndex));
    button->SetData(CFormButton::eStandardButton, name, label, QString());
    return button;
}

inline CTextBox* AddTextBox(CFormData* form, const QString& name, const QString& caption, int left, int top,
                            int pageIndex = -1)
{
    auto* box =
        static_cast<CTextBox*>(AddElement(form, eTextBox, name, left, top, left + 200, top + 22, pageIndex));
    box->SetCaption(caption);
    return box;
}

// A text box that must hold an e-mail address.
inline CTextBox* AddEmailField(CFormData* form, const QString& name, const QString& caption, int left,
                               int top, int pageIndex = -1)
{
    CTextBox* box = AddTextBox(form, name, caption, left, top, pageIndex);
    CValidationContainer* rules = box->GetValidationContainer();
    rules->GetAt(rules->AddValidation(eValidationReqdField, box))
        ->SetErrorString(QStringLiteral("Please enter your e-mail"));
    auto* type =
        static_cast<CValidationInputType*>(rules->GetAt(rules->AddValidation(eValidationInputType, box)));
    type->SetData(eInputEmail, 0);
    type->SetErrorString(QStringLiteral("Please enter a valid e-mail address"));
    return box;
}

inline std::unique_ptr<CFormData> NewForm(const QString& name, bool positioned, bool processing)
{
    auto form = std::make_unique<CFormData>();
    form->SetFormName(name);
    form->SetVisualEdit(positioned ? 1 : 0);
    form->SetSeverSideProcessingReqd(processing ? 1 : 0);
    return form;
}

// One page in the table layout: a text box, an e-mail field and a submit
// button; no server-side processing.
inline std::unique_ptr<CFormData> BuildOnePageForm()
{
    auto form = NewForm(QStringLiteral("contact"), false, false);
    form->SetFormHeading(QStringLiteral("Contact us"));
    form->SetWhen2Validate(eValidateOnSubmit);
    form->SetValidationMessageStyle(eValidationMsgBox);
    form->GetCustomClientsideCode()->SetCustomCSS(QStringLiteral("#contact { max-width: 30em; }"));
    AddTextBox(form.get(), QStringLiteral("name"), QStringLiteral("Your name"), 20, 20);
    AddEmailField(form.get(), QStringLiteral("email"), QStringLiteral("E-mail"), 20, 60);
    AddButton(form.get(), eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 20, 100);
    form->InitVisualStyleForAllElements();
    return form;
}

// Three pages in the positioned layout; the second page has a section shown
// only while its check box is ticked.
inline std::unique_ptr<CFormData> BuildThreePageForm()
{
    auto form = NewForm(QStringLiteral("survey"), true, true);
    CFormData* f = form.get();
    CFormPageContainer* pages = f->GetPageContainer();
    pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    pages->InsertPage(2, new CFormPage);
    for (int p = 0; p < 3; ++p) {
        pages->GetPage(p)->SetPageSize(480, 320);
        pages->GetPage(p)->SetPageTitle(QStringLiteral("Step %1").arg(p + 1));
    }

    AddLabel(f, QStringLiteral("label_name"), QStringLiteral("Name"), QStringLiteral("name"), 20, 20, 0);
    AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20, 0);
    AddLabel(f, QStringLiteral("label_email"), QStringLiteral("E-mail"), QStringLiteral("email"), 20, 60, 0);
    AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 60, 0);
    AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 360, 270, 0);

    auto* more = static_cast<CSingleCheckBox*>(
        AddElement(f, eSingleCheckBox, QStringLiteral("more"), 20, 20, 200, 40, 1));
    more->SetCaption(QStringLiteral("Tell us more"));
    more->SetCheckBoxData(QStringLiteral("yes"), 0);
    AddLabel(f, QStringLiteral("label_details"), QStringLiteral("Details"), QStringLiteral("details"), 20,
             120, 1);
    AddTextBox(f, QStringLiteral("details"), QStringLiteral("Details"), 150, 120, 1);
    AddButton(f, ePrevButton, QStringLiteral("prev_2"), QStringLiteral("Back"), 20, 270, 1);
    AddButton(f, eNextButton, QStringLiteral("next_2"), QStringLiteral("Next"), 360, 270, 1);
    auto* section = new CFormSectionData;
    section->SetRect(100, 200);
    CConditionalValidation ticked;
    ticked.SetData(QStringLiteral("more"), eCondChecked, QString());
    section->GetConditions()->Add(&ticked);
    pages->GetPage(1)->AddSection(section);

    AddLabel(f, QStringLiteral("label_comments"), QStringLiteral("Comments"), QStringLiteral("comments"), 20,
             20, 2);
    AddElement(f, eMultilineText, QStringLiteral("comments"), 150, 20, 450, 120, 2);
    AddButton(f, ePrevButton, QStringLiteral("prev_3"), QStringLiteral("Back"), 20, 270, 2);
    AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 360, 270, 2);
    f->InitVisualStyleForAllElements();
    return form;
}

// A one-page form in the table layout with server-side processing; the
// caller chooses the script style.
inline std::unique_ptr<CFormData> BuildProcessingForm()
{
    auto form = NewForm(QStringLiteral("order"), false, true);
    CFormData* f = form.get();
    f->SetFormHeading(QStringLiteral("Order a T-shirt"));
    AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 60);
    auto* size =
        static_cast<CDropdownList*>(AddElement(f, eDropdownList, QStringLiteral("size"), 150, 100, 300, 122));
    size->SetCaption(QStringLiteral("Size"));
    size->AddItem(1, QStringLiteral("Small"), QStringLiteral("S"));
    size->AddItem(0, QStringLiteral("Large"), QStringLiteral("L"));
    AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Order"), 150, 200);
    f->InitVisualStyleForAllElements();
    return form;
}

// The benchmark's form: elements of mixed kinds spread over pages, with a
// rule on most fields; imageButtons of the elements, spread evenly, are
// reset buttons drawn as image buttons of their own captions. (No number
// fields: their client script is not among the installation files yet.)
inline std::unique_ptr<CFormData> BuildLargeForm(int elementCount, int pageCount, bool positioned,
                                                 int imageButtons = 0)
{
    struct SKind
    {
        EElementType type;
        EValidationType rule;
    };
    static const SKind kinds[] = {
        {eTextBox, eValidationReqdField},    {eMultilineText, eValidationMaxLen},
        {eSingleCheckBox, eValidationNone},  {eDropdownList, eValidationReqdField},
        {eMultiSelectBox, eValidationNone},  {eFieldLabel, eValidationNone},
        {eTextBox, eValidationInputType},    {eHidden, eValidationNone},
        {eRadioGroup, eValidationReqdRadio}, {eCheckboxGroup, eValidationSelMinChk},
    };
    constexpr int kindCount = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));

    auto form = NewForm(QStringLiteral("bigform"), positioned, true);
    CFormData* f = form.get();
    CFormPageContainer* pages = f->GetPageContainer();
    pages->GetCreatePage(0);
    for (int p = 1; p < pageCount; ++p)
        pages->InsertPage(p, new CFormPage);
    const int perPage = (elementCount + pageCount - 1) / pageCount;
    for (int p = 0; p < pageCount; ++p)
        pages->GetPage(p)->SetPageSize(800, perPage * 30 + 40);

    for (int i = 0; i < elementCount; ++i) {
        const SKind& kind = kinds[i % kindCount];
        const int page = i / perPage;
        const int top = (i % perPage) * 30 + 10;
        if (imageButtons > 0 && (i + 1) % (elementCount / imageButtons) == 0 &&
            (i + 1) / (elementCount / imageButtons) <= imageButtons) {
            const QString name = QStringLiteral("button_%1").arg(i);
            auto* button =
                static_cast<CFormButton*>(AddElement(f, eResetButton, name, 20, top, 140, top + 26, page));
            button->SetData(CFormButton::eImageButton, name, QStringLiteral("Button %1").arg(i), QString());
            continue;
        }
        CFormElement* element =
            AddElement(f, kind.type, QStringLiteral("field_%1").arg(i), 20, top, 380, top + 24, page);
        element->SetCaption(QStringLiteral("Caption of field %1").arg(i));
        for (int k = 0; k < 2; ++k) {
            const QString caption = k == 0 ? QStringLiteral("First") : QStringLiteral("Second");
            const QString value = QString::number(k + 1);
            if (auto* list = dynamic_cast<CListBoxElement*>(element))
                list->AddItem(k == 0, caption, value);
            else if (auto* group = dynamic_cast<CCheckboxGroup*>(element))
                group->AddItem(k == 0, caption, value);
            else if (auto* radio = dynamic_cast<CRadioGroup*>(element))
                radio->AddItem(k == 0, caption, value);
        }
        if (kind.rule != eValidationNone) {
            CValidationContainer* rules = element->GetValidationContainer();
            const int at = rules->AddValidation(kind.rule, element);
            if (kind.rule == eValidationInputType && at >= 0)
                static_cast<CValidationInputType*>(rules->GetAt(at))->SetData(eInputEmail, 0);
        }
    }
    f->InitVisualStyleForAllElements();
    return form;
}

} // namespace genfixtures
