/*
 * Shows and stores the form-wide validation options: an optional custom function, the moment of
 * validation and the place of the messages. The two radio choices are held twice, as checked
 * buttons and as m_nWhen2Validate and m_nMessagePos; ReadChoices copies the buttons to the members
 * and PutChoices copies them back. LoadForm maps the form's settings to these positions and
 * SaveForm maps them back. The function's text has no control here: it stays in
 * m_strCustomValidation between load, edit dialog and save. CreateControls has to run first, as
 * LoadForm and SaveForm do nothing while m_pCustom is null.
 */
#include "ValPageForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CommandEvent.h"
#include "DlgCustomValidation.h"
#include "FormData.h"
#include "HTMLStaticEx2.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletHyperLink.h"
#include "XPictureCtrl.h"
#include "checkrulesids.h"

namespace {
// The position becomes the button's id within its group, so checkedId() yields the very number
// that the load, save and rule code compares with. The control id only goes into the object name.
QRadioButton* MakeFormPageRadio(QWidget* parent, QButtonGroup* group, int id, int position,
                                const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::number(id));
    group->addButton(button, position);
    return button;
}
} // namespace

CValPageForm::CValPageForm() : CValPage(IDD), m_pPicture(new CXPictureCtrl)
{
    m_pPicture->SetPicture(QString::fromLatin1(kPictureName));
}

CValPageForm::~CValPageForm()
{
    // The picture is made before the page's controls and may not have been
    // given a parent.
    if (!m_pPicture->parent())
        delete m_pPicture;
}

int CValPageForm::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == unsigned(IDC_LINK_RECOMMENDED) ? 1 : 0;
}

void CValPageForm::CreateControls()
{
    // From here the page is the picture's parent and Qt deletes it with the page, so the
    // destructor's own delete no longer applies.
    m_pPicture->setParent(this);
    m_pPicture->setObjectName(QString::number(IDC_PICTURE_OPTIONS));
    m_pPicture->setFixedSize(48, 48);
    m_pTitle = new CHTMLStaticEx2(this);
    m_pTitle->setObjectName(QString::number(IDC_STATIC_OPTIONS_TITLE));
    m_pTitle->SetHtmlText(QStringLiteral("<b>Validation Options</b>"));
    m_pTitle->setMinimumHeight(24);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_pPicture);
    titleRow->addWidget(m_pTitle, 1);

    auto* customGroup = new QGroupBox(this);
    customGroup->setObjectName(QString::number(IDC_GROUP_CUSTOM_VALIDATION));
    m_pCustom = new QCheckBox(QStringLiteral("&Custom Validation Function"), customGroup);
    m_pCustom->setObjectName(QString::number(IDC_CHECK_CUSTOM_VALIDATION));
    m_pEditCustom = new QPushButton(QStringLiteral("&Edit The Custom Validation Function ..."), customGroup);
    m_pEditCustom->setObjectName(QString::number(IDC_BUTTON_EDIT_CUSTOM));
    auto* customRow = new QHBoxLayout(customGroup);
    customRow->addWidget(m_pCustom);
    customRow->addWidget(m_pEditCustom);
    customRow->addStretch(1);

    auto* whenGroup = new QGroupBox(QStringLiteral("When to trigger the validations?"), this);
    whenGroup->setObjectName(QString::number(IDC_GROUP_WHEN_TO_VALIDATE));
    m_pWhenChoice = new QButtonGroup(this);
    auto* byKind = MakeFormPageRadio(whenGroup, m_pWhenChoice, IDC_RADIO_BY_RULE_KIND, 0,
                                     QStringLiteral("Based on the type of the validation"));
    auto* onSubmit = MakeFormPageRadio(whenGroup, m_pWhenChoice, IDC_RADIO_ON_SUBMIT, 1,
                                       QStringLiteral("Validate only on &submit"));
    m_pLink = new CQletHyperLink(QStringLiteral("( recommended )"), whenGroup);
    m_pLink->setObjectName(QString::number(IDC_LINK_RECOMMENDED));
    m_pLink->SetURL(QString());
    m_pLink->SetBackgroundColor(0xFFFFFF);
    COpener::HideWithoutHelpSite(m_pLink);
    // The link without an address hands its click to the group.
    whenGroup->installEventFilter(this);
    auto* whenGrid = new QGridLayout(whenGroup);
    whenGrid->addWidget(byKind, 0, 0);
    whenGrid->addWidget(m_pLink, 0, 1);
    whenGrid->addWidget(onSubmit, 1, 0);
    whenGrid->setColumnStretch(2, 1);

    // The message choices: the three buttons show only for validation on
    // submit; the position of a message next to its input shows always.
    auto* messageGroup =
        new QGroupBox(QStringLiteral("Where do you want the error messages to be displayed?"), this);
    messageGroup->setObjectName(QString::number(IDC_GROUP_MESSAGE_PLACE));
    m_pMessageChoice = new QButtonGroup(this);
    auto* msgBox = MakeFormPageRadio(messageGroup, m_pMessageChoice, IDC_RADIO_MSG_BOX, 0,
                                     QStringLiteral("In a Message Box"));
    auto* nextTo = MakeFormPageRadio(messageGroup, m_pMessageChoice, IDC_RADIO_MSG_NEXT_TO_INPUT, 1,
                                     QStringLiteral("On the form page itself,  next to the input elements "));
    m_pMessagePos = new QComboBox(messageGroup);
    m_pMessagePos->setObjectName(QString::number(IDC_COMBO_MESSAGE_POS));
    m_pMessagePos->addItems({QStringLiteral("Show message to the right side of the element"),
                             QStringLiteral("Show message above the element")});
    auto* aboveForm = MakeFormPageRadio(messageGroup, m_pMessageChoice, IDC_RADIO_MSG_ABOVE_FORM, 2,
                                        QStringLiteral("On the form page, above the form"));
    auto* messageLayout = new QVBoxLayout(messageGroup);
    messageLayout->addWidget(msgBox);
    messageLayout->addWidget(nextTo);
    auto* comboRow = new QHBoxLayout;
    comboRow->addSpacing(20);
    comboRow->addWidget(m_pMessagePos);
    comboRow->addStretch(1);
    messageLayout->addLayout(comboRow);
    messageLayout->addWidget(aboveForm);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(customGroup);
    layout->addWidget(whenGroup);
    layout->addWidget(messageGroup);
    layout->addStretch(1);

    // Shows the members' starting values: 0 ticks "Based on the type of the validation", and -1
    // leaves the message place without a tick until a form is loaded.
    PutChoices();
    m_pEditCustom->setEnabled(false);
    connect(m_pCustom, &QCheckBox::clicked, this,
            [this] { m_pEditCustom->setEnabled(m_pCustom->isChecked()); });
    connect(m_pEditCustom, &QPushButton::clicked, this, &CValPageForm::OnEditCustomValidation);
    // clicked comes from the user only, not from setChecked, so PutChoices can set buttons inside
    // ApplyWhenRule without calling it again.
    connect(byKind, &QRadioButton::clicked, this, &CValPageForm::ApplyWhenRule);
    connect(onSubmit, &QRadioButton::clicked, this, &CValPageForm::ApplyWhenRule);
    // The exclusive group has already moved the tick, so it is enough to read it back and adjust
    // the position list.
    for (QAbstractButton* button : m_pMessageChoice->buttons())
        connect(button, &QAbstractButton::clicked, this, [this] {
            ReadChoices();
            EnableMessageCombo();
        });
}

bool CValPageForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, since the filter sees every kind of event sent to the
    // group. Returning true ends the handling of the link's command; other events go on to the
    // base class.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_RECOMMENDED) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        return true;
    }
    return CValPage::eventFilter(watched, event);
}

// With no button ticked, checkedId() gives -1, the same value PutChoices takes as "none".
void CValPageForm::ReadChoices()
{
    m_nWhen2Validate = m_pWhenChoice->checkedId();
    m_nMessagePos = m_pMessageChoice->checkedId();
}

void CValPageForm::PutChoices()
{
    // A position of -1 leaves every button of its choice cleared.
    for (QButtonGroup* group : {m_pWhenChoice, m_pMessageChoice}) {
        const int position = group == m_pWhenChoice ? m_nWhen2Validate : m_nMessagePos;
        // An exclusive group refuses to clear its ticked button, so a position of -1 could not be
        // shown. Exclusiveness is therefore lifted while the ticks are set and restored
        // afterwards.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(group->id(button) == position);
        group->setExclusive(true);
    }
}

// Makes the message choice follow the "when" choice. It starts from the buttons, not from the
// members, so a caller that has changed the members must run PutChoices first.
void CValPageForm::ApplyWhenRule()
{
    ReadChoices();
    const bool onSubmit = m_nWhen2Validate == 1;
    if (!onSubmit) {
        // Validation by rule kind has one message place, next to the input. The earlier choice is
        // not kept: with "above the form" (2) ticked, a click on "by type" sets 1, and going back
        // to "on submit" shows the buttons again with 1 still ticked.
        m_nMessagePos = 1;
        PutChoices();
    }
    for (QAbstractButton* button : m_pMessageChoice->buttons())
        button->setVisible(onSubmit);
    EnableMessageCombo();
}

void CValPageForm::EnableMessageCombo()
{
    // The list counts for messages next to the input. Validation by rule kind implies that place,
    // so the list stays usable there while the radio buttons are hidden.
    m_pMessagePos->setEnabled(m_nMessagePos == 1 || m_nWhen2Validate == 0);
}

int CValPageForm::LoadForm(CFormData* form)
{
    if (!form || !m_pCustom)
        return 1;
    // Marks the page as loading until the method returns, as the calls below change the controls
    // without the user.
    const CValPageLoadingScope loading(m_bLoading);
    const bool custom = form->IsCustomValidationPresent();
    // Cleared when the form has no function, so the text of a form loaded earlier can't be carried
    // into this one.
    m_strCustomValidation = custom ? form->GetCustomValidation() : QString();

    switch (form->GetWhen2Validate()) {
    case eValidateOnSubmit:
        m_nWhen2Validate = 1;
        break;
    // Both kinds share position 0, so a form loaded with eValidateOnChange is stored as
    // eValidateByRuleKind.
    case eValidateOnChange:
    case eValidateByRuleKind:
        m_nWhen2Validate = 0;
        break;
    default:
        break;
    }
    int entry = 0;
    switch (form->GetValidationMessageStyle()) {
    case eValidationMsgNextToInput:
        m_nMessagePos = 1;
        // Any position other than beside selects the list's second entry, "above the element". The
        // other message styles leave the entry at 0.
        entry = form->GetMessagePos() != eValidationMsgBeside ? 1 : 0;
        break;
    case eValidationMsgBoxAboveForm:
        m_nMessagePos = 2;
        break;
    case eValidationMsgBox:
    case eValidationMsgBoxEx:
        m_nMessagePos = 0;
        break;
    default:
        break;
    }
    m_pCustom->setChecked(custom);
    // Has to come before ApplyWhenRule, which reads the buttons first and would otherwise
    // overwrite the loaded positions with the old ticks. For by-kind validation with a message
    // box, 0 and 0 are put on the buttons, then ApplyWhenRule turns the message place into 1.
    PutChoices();
    m_pEditCustom->setEnabled(custom);
    ApplyWhenRule();
    m_pMessagePos->setCurrentIndex(entry);
    return 1;
}

int CValPageForm::SaveForm(CFormData* form)
{
    if (!form || !m_pCustom)
        return 1;
    // A ticked box with an empty text counts as no function. Unticking removes the function from
    // the form but not from m_strCustomValidation, so ticking the box again before the next load
    // brings the text back.
    if (m_pCustom->isChecked() && !m_strCustomValidation.isEmpty())
        form->SetCustomValidation(m_strCustomValidation);
    else
        form->UnsetCustomValidation();
    ReadChoices();
    form->SetWhen2Validate(m_nWhen2Validate == 1 ? eValidateOnSubmit : eValidateByRuleKind);
    // Position 0 and a missing tick (-1) both end as eValidationMsgBox. A form loaded with
    // eValidationMsgBoxEx and validated on submit is thus stored as eValidationMsgBox.
    const EValidationMsgStyle style = m_nMessagePos == 1   ? eValidationMsgNextToInput
                                      : m_nMessagePos == 2 ? eValidationMsgBoxAboveForm
                                                           : eValidationMsgBox;
    form->SetValidationMessageStyle(style);
    // With the other styles the position list has no meaning, and the position already in the form
    // is left alone.
    if (style == eValidationMsgNextToInput)
        form->SetMessagePos(m_pMessagePos->currentIndex() == 1 ? eValidationMsgAbove : eValidationMsgBeside);
    return 1;
}

void CValPageForm::OnEditCustomValidation()
{
    CDlgCustomValidation dialog(m_strCustomValidation, this);
    // The new text is kept on the page only and reaches the form with SaveForm. Cancelling, or
    // confirming without a change, keeps the old text.
    if (dialog.DoModal() == IDOK && dialog.m_bModified)
        m_strCustomValidation = dialog.m_strFunction;
}
