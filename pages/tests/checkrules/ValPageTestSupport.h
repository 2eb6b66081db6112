#pragma once

// What the tests of the validation pages share: a sink that counts change
// reports, the rules of an element as text, clicks on check boxes and
// option buttons, and a fixture of a page created in a shown host window.
#include <tuple>
#include <type_traits>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "ColorObjects.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "PromptService.h"
#include "RecordingPrompts.h"
#include "Validation.h"
#include "ValidationUpdateInterface.h"
#include "WidgetPictures.h"
#include "rulepickerids.h"

class CCountingValSink : public CValidationUpdateInterface
{
public:
    void OnValidationUpdate() override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// Each rule of an element as "kind:error text", in container order.
inline QStringList BvnValRuleTexts(CFormElement* element)
{
    QStringList rules;
    CValidationContainer* container = element->GetValidationContainer();
    for (int i = 0; i < container->GetCount(); ++i)
        rules << QString::number(container->GetAt(i)->GetValidationType()) + u':' +
                     container->GetAt(i)->GetErrorString();
    return rules;
}

// A click on the indicator: the buttons are wider than their texts.
inline void BvnClickValButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A form document, made before the pages that keep it.
struct SValTestForm
{
    struct SColourFactory
    {
        SColourFactory() { CFormObjectMaker::InitWnd(); }
    } m_colourFactory;
    CFormData m_form;
};

// What a page class is made with: the form, its element container or
// nothing.
template <class Page> auto BvnValPageArguments(CFormData& form)
{
    if constexpr (std::is_constructible_v<Page, CFormData*>)
        return std::tuple<CFormData*>(&form);
    else if constexpr (std::is_constructible_v<Page, CFormElementContainer*>)
        return std::tuple<CFormElementContainer*>(form.GetElementContainer());
    else
        return std::tuple<>();
}

// A page of the given class created over the form in a shown host window.
template <class Page> class CValPageFixture : protected SValTestForm, public ::testing::Test
{
protected:
    CValPageFixture() : m_page(std::make_from_tuple<Page>(BvnValPageArguments<Page>(m_form))) {}
    void SetUp() override
    {
        m_host.resize(520, 340);
        ASSERT_EQ(m_page.Create(&m_host, nullptr, &m_sink), 1);
        m_page.ShowPage();
        m_host.show();
    }
    void TearDown() override { m_page.setParent(nullptr); }
    template <typename T> T* Control(int id)
    {
        T* control = m_page.template findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    QString Picture(const QString& suffix = QString())
    {
        return BvnSaveWidgetPicture(&m_host, "checkrules", suffix);
    }

    QWidget m_host;
    CCountingValSink m_sink;
    Page m_page;
};

// Answers the condition dialog: the element chosen (none: as shown), "is"
// with the value typed after the shown one, then OK or Cancel.
inline void BvnQueueConditionAnswer(const QString& element, const QString& typed, int button = IDOK)
{
    BvnTestPrompts().QueueDialog([=](QDialog* dialog) {
        if (!element.isEmpty()) {
            auto* elements = dialog->findChild<QComboBox*>(QString::number(IDC_COMBO_ELEMENT));
            elements->setCurrentIndex(elements->findText(element));
        }
        if (button == IDOK)
            BvnClickValButton(dialog->findChild<QAbstractButton*>(QString::number(IDC_RADIO_IS)));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_VALUE)), typed);
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::number(button)), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
}
