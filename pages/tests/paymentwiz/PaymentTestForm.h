#pragma once

// The form the payment wizard's tests hand to its pages, and the helpers
// that drive the pages as a user would.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "ColorFactoryScope.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "GenericWizardPage.h"
#include "PayPalSettings.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"

// A form with three fields and a text block, and its PayPal settings.
struct SPaymentTestForm
{
    SPaymentTestForm()
    {
        const struct
        {
            EElementType type;
            const char* name;
        } elements[] = {
            {eTextBox, "Customer"}, {eTextBlock, "Intro"}, {eTextBox, "Price"}, {eTextBox, "Copies"}};
        for (const auto& e : elements) {
            CFormElement* element = CFormElementFactory().CreateFormElement(e.type);
            element->SetName(QString::fromLatin1(e.name));
            form.GetElementContainer()->AddElement(element);
        }
    }
    CPaypalStdDS* Settings() { return form.GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd(); }

    CColorFactoryScope colours;
    CFormData form;
};

// The menu command of the field "Price": "More ..." is 4300, the fields
// follow from 4301.
constexpr int kPayPickPrice = 4302;

template <class T> T* PayControl(QWidget* parent, int id)
{
    T* control = parent->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

inline void PayClick(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
}

// Replaces the edit's text by typing.
inline void PayType(QWidget* parent, int id, const QString& text)
{
    auto* edit = PayControl<QLineEdit>(parent, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline QString PayText(QWidget* parent, int id)
{
    return PayControl<QLineEdit>(parent, id)->text();
}

// Creates, loads and shows the page on its own, as the wizard would.
inline void PayOpenPage(CGenericWizardPage& page)
{
    page.Create(nullptr);
    page.Load(nullptr);
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
}
