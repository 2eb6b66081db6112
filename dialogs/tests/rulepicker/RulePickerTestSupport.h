#pragma once

// Helpers of the condition dialogs' tests: a form document with elements of
// each kind, a filter of the test's own, controls by id and the user's
// gestures on them.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "CalcField.h"
#include "ColorObjects.h"
#include "ConditionDlgFilter.h"
#include "Conditions.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "GroupItems.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "qtprinters.h"

template <typename T = QWidget> T* RpControl(const QWidget* window, int id)
{
    T* control = window->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// A user clicks what the window shows, laid out after the last change: a
// radio button on its circle (the button is wider than its text), other
// controls in their middle.
inline void RpClick(const QWidget* window, int id)
{
    QApplication::processEvents();
    QWidget* control = RpControl(window, id);
    ASSERT_NE(control, nullptr);
    const bool radio = control->inherits("QRadioButton");
    QTest::mouseClick(control, Qt::LeftButton, {}, radio ? QPoint(6, control->height() / 2) : QPoint());
}

// The text of the last message box asked; "<none>" when none was.
inline QString RpLastMessage()
{
    const QList<SPromptRecord>& records = BvnTestPrompts().Records();
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (records[i].kind == EPromptKind::MessageBox)
            return records[i].messageBox.text;
    return QStringLiteral("<none>");
}

inline int RpMessageCount()
{
    int count = 0;
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        count += record.kind == EPromptKind::MessageBox ? 1 : 0;
    return count;
}

// Chooses the item with the text by the keyboard, as a user steps through
// a closed drop-down list.
inline void RpPickText(QComboBox* combo, const QString& text)
{
    const int target = combo->findText(text, Qt::MatchExactly);
    ASSERT_GE(target, 0) << text.toStdString();
    combo->setFocus();
    for (int guard = 0; combo->currentIndex() != target && guard < 100; ++guard)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(combo->currentIndex(), target);
}

inline QStringList RpComboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

inline bool RpChecked(const QWidget* window, int id)
{
    const auto* button = window->findChild<QAbstractButton*>(QString::number(id));
    return button && button->isChecked();
}

// A form document whose elements are made by kind and name; group
// elements get items "Caption N" with the values given.
class CRpForm
{
public:
    CRpForm() : m_colors(CFormObjectMaker::m_pFactory == nullptr)
    {
        if (m_colors)
            CFormObjectMaker::InitWnd();
        m_form = std::make_unique<CFormData>();
    }
    ~CRpForm()
    {
        m_form.reset();
        if (m_colors)
            CFormObjectMaker::Destroy();
    }
    CRpForm(const CRpForm&) = delete;
    CRpForm& operator=(const CRpForm&) = delete;

    CFormElement* Add(EElementType type, const QString& name, const QStringList& itemValues = {})
    {
        // Calculation fields are made by their tag only.
        CFormElement* element =
            type == eCalcField ? new CCalcField : CFormElementFactory().CreateFormElement(type);
        EXPECT_NE(element, nullptr) << type;
        element->SetName(name);
        if (CGroupItemArray* items = element->GetGroupItemArray()) {
            items->RemoveAllItems();
            for (int i = 0; i < itemValues.size(); ++i)
                items->AddItem(0, QStringLiteral("Caption %1").arg(i + 1), itemValues[i]);
        }
        Elements()->AddElement(element);
        return element;
    }

    CFormData* Form() { return m_form.get(); }
    CFormElementContainer* Elements() { return m_form->GetElementContainer(); }

private:
    bool m_colors;
    std::unique_ptr<CFormData> m_form;
};

// The filter of a caller: leaves out the names given, and offers the
// submission time and date fields when told.
class CRpFilter : public IConditionDlgFilter
{
public:
    QStringList excluded;
    bool submissionDate = false;

    bool IncludeElement(const QString& elementName) override { return !excluded.contains(elementName); }
    bool IncludeSubmissionDate() override { return submissionDate; }
};

inline CConditionalValidation RpCondition(const QString& element, EValidationConditionType type,
                                          const QString& value)
{
    CConditionalValidation condition;
    condition.SetData(element, type, value);
    return condition;
}

inline std::string RpDescribe(const CConditionalValidation& condition)
{
    return QStringLiteral("%1/%2/%3")
        .arg(condition.GetSourceElementName())
        .arg(int(condition.GetConditionType()))
        .arg(condition.GetValue())
        .toStdString();
}
