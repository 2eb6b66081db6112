/*
 * Runs a three-step wizard that edits a character set and returns it as a regular expression.
 * RunPatternWizard owns the data, which the pages share through a pointer, and the sheet, which
 * shows one page at a time. On entering a page the sheet calls OnSetActive, which loads the
 * controls from the data and sets the wizard buttons; before Back or Next it calls OnKillActive,
 * which stores the input or refuses the move. Ranges are the exception: they go into the data as
 * soon as they are added or removed. The caller's pattern changes only when the wizard is
 * accepted.
 */
#include "PatternWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "PatternWizData.h"
#include "PromptService.h"
#include "Utils.h"
#include "checkrulesids.h"

namespace {
template <typename T> T* MakeControl(int id, T* control)
{
    control->setObjectName(QString::number(id));
    return control;
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // A push button in a dialog is auto-default unless told otherwise and would take over the
    // Enter key when focused. Switched off, Enter stays with the button that SetWizardButtons
    // makes the default.
    button->setAutoDefault(false);
    return button;
}
} // namespace

// ---- CPatternWizPage

CPatternWizPage::CPatternWizPage(int templateId, const QString& title, CPatternWizData* data)
    : m_pData(data), m_strTitle(title)
{
    setObjectName(QString::number(templateId));
}

CPatternWizPage::~CPatternWizPage() = default;

void CPatternWizPage::SetWizardButtons(unsigned buttons)
{
    // A page that has not been added to a sheet has no buttons to set.
    if (m_pSheet)
        m_pSheet->SetWizardButtons(buttons);
}

// ---- CPatternWizPageSelectType

CPatternWizPageSelectType::CPatternWizPageSelectType(CPatternWizData* data)
    : CPatternWizPage(IDD_PATTERNWIZ_SELECTTYPE, QStringLiteral("Select Type"), data)
{
    m_pAllow = MakeControl(IDC_RADIO_ALLOW,
                           new QRadioButton(QStringLiteral("Allow only a set of characters"), this));
    m_pDisallow = MakeControl(IDC_RADIO_DISALLOW,
                              new QRadioButton(QStringLiteral("Disallow a set of characters"), this));
    auto* group = new QButtonGroup(this);
    // The group ids run opposite to m_bAllow, where 1 means allow; the page therefore asks the
    // buttons themselves and not the group.
    group->addButton(m_pAllow, 0);
    group->addButton(m_pDisallow, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pAllow);
    layout->addWidget(m_pDisallow);
    layout->addStretch(1);
}

CPatternWizPageSelectType::~CPatternWizPageSelectType() = default;

void CPatternWizPageSelectType::OnSetActive()
{
    SetWizardButtons(PATTWIZB_NEXT);
    (m_pData->m_bAllow == 1 ? m_pAllow : m_pDisallow)->setChecked(true);
}

bool CPatternWizPageSelectType::OnKillActive()
{
    m_pData->m_bAllow = m_pAllow->isChecked() ? 1 : 0;
    return true;
}

// ---- CPattWizPageCharacters

CPattWizPageCharacters::CPattWizPageCharacters(CPatternWizData* data)
    : CPatternWizPage(IDD_PATTERNWIZ_CHARACTERS, QStringLiteral("Characters"), data)
{
    m_pAllCharacters =
        MakeControl(IDC_CHECK_ALL_CHARACTERS,
                    new QCheckBox(QStringLiteral("ALL the characters in the following box"), this));
    m_pCharacters = MakeControl(IDC_EDIT_CHARACTERS, new QLineEdit(this));
    m_pFrom = MakeControl(IDC_EDIT_RANGE_FROM, new QLineEdit(this));
    m_pTo = MakeControl(IDC_EDIT_RANGE_TO, new QLineEdit(this));
    for (QLineEdit* end : {m_pFrom, m_pTo}) {
        // One character at most, so that from[0] and to[0] in OnAddFromTo stand for the whole
        // input.
        end->setMaxLength(1);
        end->setMaximumWidth(BvnDialogUnits(this, 20, 0).width());
    }
    m_pAddFromTo = MakeButton(this, IDC_BUTTON_ADD_FROMTO, QStringLiteral("Add >>"));
    m_pPredefined = MakeControl(IDC_COMBO_PREDEFINED_RANGES, new QComboBox(this));
    m_pAddPredefined = MakeButton(this, IDC_BUTTON_ADD_PREDEFINED, QStringLiteral("Add >>"));
    m_pRanges = MakeControl(IDC_LIST_RANGES, new QListWidget(this));
    // Lets eventFilter see the list's focus changes.
    m_pRanges->installEventFilter(this);
    m_pRemove = MakeButton(this, IDC_BUTTON_REMOVE, QStringLiteral("Remove"));

    auto* ranges = new QGroupBox(QStringLiteral("Character Ranges"), this);
    auto* grid = new QGridLayout(ranges);
    auto* fromTo = new QHBoxLayout;
    fromTo->addWidget(new QLabel(QStringLiteral("From"), ranges));
    fromTo->addWidget(m_pFrom);
    fromTo->addWidget(new QLabel(QStringLiteral("to"), ranges));
    fromTo->addWidget(m_pTo);
    fromTo->addStretch(1);
    grid->addLayout(fromTo, 0, 0);
    grid->addWidget(m_pAddFromTo, 0, 1);
    grid->addWidget(m_pPredefined, 1, 0);
    grid->addWidget(m_pAddPredefined, 1, 1);
    // The list spans the first three rows of the right column, with Remove below it in the fourth.
    grid->addWidget(m_pRanges, 0, 2, 3, 1);
    grid->addWidget(m_pRemove, 3, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pAllCharacters);
    layout->addWidget(m_pCharacters);
    layout->addWidget(ranges, 1);

    // clicked is emitted for the user's clicks but not for setChecked, which is why OnSetActive
    // calls OnCheckCharacters itself.
    connect(m_pAllCharacters, &QCheckBox::clicked, this, &CPattWizPageCharacters::OnCheckCharacters);
    connect(m_pFrom, &QLineEdit::textChanged, this, &CPattWizPageCharacters::UpdateFromToButton);
    connect(m_pTo, &QLineEdit::textChanged, this, &CPattWizPageCharacters::UpdateFromToButton);
    connect(m_pAddFromTo, &QPushButton::clicked, this, &CPattWizPageCharacters::OnAddFromTo);
    connect(m_pAddPredefined, &QPushButton::clicked, this, &CPattWizPageCharacters::OnAddPredefined);
    connect(m_pRemove, &QPushButton::clicked, this, &CPattWizPageCharacters::OnRemove);
    connect(m_pRanges, &QListWidget::itemSelectionChanged, this, &CPattWizPageCharacters::UpdateRemoveButton);
}

CPattWizPageCharacters::~CPattWizPageCharacters() = default;

void CPattWizPageCharacters::OnSetActive()
{
    SetWizardButtons(PATTWIZB_BACK | PATTWIZB_NEXT);
    // The page can be entered more than once; without clearing, the predefined ranges would be
    // listed again each time.
    m_pPredefined->clear();
    // The shown text and the range text can differ, so the latter travels as item data: "Space &
    // Tab" is stored as "spaces".
    for (const auto& [shown, range] : CharacterRangeTable())
        m_pPredefined->addItem(shown, range);
    m_pPredefined->setCurrentIndex(0);
    m_pCharacters->setText(m_pData->m_strCharacters);
    m_pAllCharacters->setChecked(!m_pData->m_strCharacters.isEmpty());
    m_pRanges->clear();
    // Filled in the order of m_arrRanges, so a row of the list is also an index into the data.
    // AddRange and OnRemove change both sides together to keep it that way.
    m_pRanges->addItems(m_pData->m_arrRanges);
    OnCheckCharacters();
    UpdateFromToButton();
    UpdateRemoveButton();
}

// Leaves the page only with at least one character or one range, so that the summary never gets an
// empty set. A ticked box needs text, and ranges may come on top; without the tick there must be a
// range, and the stored characters are dropped. The sheet asks for Back as well as for Next.
bool CPattWizPageCharacters::OnKillActive()
{
    if (m_pAllCharacters->isChecked()) {
        if (m_pCharacters->text().isEmpty()) {
            CUtils::ShowErrorBox(QString::fromLatin1(kNoCharactersText));
            m_pCharacters->setFocus();
            return false;
        }
        m_pData->m_strCharacters = m_pCharacters->text();
        return true;
    }
    if (m_pData->m_arrRanges.isEmpty()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kNothingSelectedText));
        return false;
    }
    m_pData->m_strCharacters.clear();
    return true;
}

void CPattWizPageCharacters::OnCheckCharacters()
{
    m_pCharacters->setEnabled(m_pAllCharacters->isChecked());
}

void CPattWizPageCharacters::UpdateFromToButton()
{
    const QString from = m_pFrom->text();
    const QString to = m_pTo->text();
    // Equal ends make no range; such a character belongs in the characters box.
    m_pAddFromTo->setEnabled(!from.isEmpty() && !to.isEmpty() && from != to);
}

void CPattWizPageCharacters::UpdateRemoveButton()
{
    m_pRemove->setEnabled(!m_pRanges->selectedItems().isEmpty());
}

void CPattWizPageCharacters::AddRange(const QString& range)
{
    // A range text that is already in the data is not added a second time.
    if (m_pData->FindRange(range) >= 0)
        return;
    m_pData->m_arrRanges.append(range);
    m_pRanges->addItem(range);
}

void CPattWizPageCharacters::OnAddFromTo()
{
    const QString from = m_pFrom->text();
    const QString to = m_pTo->text();
    if (from.isEmpty() || to.isEmpty() || from == to)
        return;
    // The ends may be typed in either order: "z" and "a" give "a - z". An expression with the
    // higher end first would be invalid.
    const QChar low = qMin(from[0], to[0]);
    const QChar high = qMax(from[0], to[0]);
    AddRange(QString(low) + QStringLiteral(" - ") + high);
}

void CPattWizPageCharacters::OnAddPredefined()
{
    if (m_pPredefined->currentIndex() < 0)
        return;
    // Passes on the range text kept as item data, not the text shown in the box.
    AddRange(m_pPredefined->currentData().toString());
}

void CPattWizPageCharacters::OnRemove()
{
    const int row = m_pRanges->currentRow();
    if (row >= 0 && !m_pRanges->selectedItems().isEmpty()) {
        // takeItem only detaches the item and leaves its ownership to the caller, hence the
        // delete.
        delete m_pRanges->takeItem(row);
        if (row < m_pData->m_arrRanges.size())
            m_pData->m_arrRanges.removeAt(row);
    }
    UpdateRemoveButton();
}

bool CPattWizPageCharacters::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pRanges && event->type() == QEvent::FocusIn)
        UpdateRemoveButton();
    // The event is only watched: the base class decides its result, so the list still receives its
    // focus.
    return CPatternWizPage::eventFilter(watched, event);
}

// ---- CPattWizPageSummary

CPattWizPageSummary::CPattWizPageSummary(CPatternWizData* data)
    : CPatternWizPage(IDD_PATTERNWIZ_SUMMARY, QStringLiteral("Summary"), data)
{
    m_pSummary = MakeControl(IDC_EDIT_SUMMARY, new QPlainTextEdit(this));
    m_pSummary->setReadOnly(true);
    m_pRegExp = MakeControl(IDC_EDIT_SUMMARY_REGEXP, new QLineEdit(this));
    m_pRegExp->setReadOnly(true);
    auto* summary = new QGroupBox(QStringLiteral("Summary"), this);
    (new QVBoxLayout(summary))->addWidget(m_pSummary);
    auto* regExp = new QGroupBox(QStringLiteral("Regular Expression"), this);
    (new QVBoxLayout(regExp))->addWidget(m_pRegExp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary, 1);
    layout->addWidget(regExp);
}

CPattWizPageSummary::~CPattWizPageSummary() = default;

// Both texts are built anew on each entry, so changes made after going back show up here. The
// expression shown is built by the same call that gives RunPatternWizard its result.
void CPattWizPageSummary::OnSetActive()
{
    SetWizardButtons(PATTWIZB_BACK | PATTWIZB_FINISH);
    // The summary's line ends are "\r\n"; the edit breaks lines at "\n".
    m_pSummary->setPlainText(m_pData->GetSummary().remove(u'\r'));
    m_pRegExp->setText(m_pData->BuildRegExp());
}

// ---- CPatternWizardSheet

CPatternWizardSheet::CPatternWizardSheet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    m_pStack = new QStackedWidget(this);
    m_pBack = MakeButton(this, ID_WIZBACK, QStringLiteral("< &Back"));
    m_pNext = MakeButton(this, ID_WIZNEXT, QStringLiteral("&Next >"));
    m_pFinish = MakeButton(this, ID_WIZFINISH, QStringLiteral("Finish"));
    m_pCancel = MakeButton(this, IDCANCEL, QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_pBack, m_pNext, m_pFinish, m_pCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStack, 1);
    layout->addLayout(buttons);
    connect(m_pBack, &QPushButton::clicked, this, &CPatternWizardSheet::OnBack);
    connect(m_pNext, &QPushButton::clicked, this, &CPatternWizardSheet::OnNext);
    // Finish closes the dialog without asking a page through OnKillActive. That loses no input, as
    // only the summary page enables it and its edits are read-only.
    connect(m_pFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(BvnDialogUnits(this, 300, 180));
}

CPatternWizardSheet::~CPatternWizardSheet() = default;

void CPatternWizardSheet::AddPage(CPatternWizPage* page)
{
    // The sheet must be known to the page before its first OnSetActive, which sets the buttons
    // through it. m_pages and the stack are filled in step, so one index serves both; the stack
    // becomes the page's parent and deletes it.
    page->SetSheet(this);
    m_pages.append(page);
    m_pStack->addWidget(page);
}

void CPatternWizardSheet::SetWizardButtons(unsigned buttons)
{
    m_pBack->setEnabled(buttons & PATTWIZB_BACK);
    m_pNext->setEnabled(buttons & PATTWIZB_NEXT);
    m_pFinish->setEnabled(buttons & PATTWIZB_FINISH);
    // A dialog has one default button, so Enter goes to Finish on the last page and back to Next
    // on the others.
    QPushButton* forward = (buttons & PATTWIZB_FINISH) ? m_pFinish : m_pNext;
    forward->setDefault(true);
}

int CPatternWizardSheet::GetActiveIndex() const
{
    return m_pStack->currentIndex();
}

CPatternWizPage* CPatternWizardSheet::GetActivePage() const
{
    const int index = GetActiveIndex();
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

void CPatternWizardSheet::setVisible(bool visible)
{
    // The first page is entered as the wizard opens.
    if (visible && !isVisible() && !m_pages.isEmpty())
        SetActivePage(0);
    QDialog::setVisible(visible);
}

// Does not check index: setVisible makes sure that there is a first page, and Move checks the
// target's limits.
void CPatternWizardSheet::SetActivePage(int index)
{
    m_pStack->setCurrentIndex(index);
    m_pages[index]->OnSetActive();
}

void CPatternWizardSheet::Move(int step)
{
    const int target = GetActiveIndex() + step;
    CPatternWizPage* page = GetActivePage();
    if (!page || target < 0 || target >= m_pages.size())
        return;
    // The page is asked before the stack switches, so a refusal leaves it in view with its input.
    if (!page->OnKillActive())
        return;
    SetActivePage(target);
}

void CPatternWizardSheet::OnBack()
{
    Move(-1);
}

void CPatternWizardSheet::OnNext()
{
    Move(1);
}

bool RunPatternWizard(QString& pattern)
{
    // Declared before the sheet and so destroyed after it, because the pages hold a pointer to it.
    CPatternWizData data;
    if (!pattern.isEmpty())
        data.ParseRegExp(pattern);
    CPatternWizardSheet sheet;
    sheet.AddPage(new CPatternWizPageSelectType(&data));
    sheet.AddPage(new CPattWizPageCharacters(&data));
    sheet.AddPage(new CPattWizPageSummary(&data));
    // On any other result pattern keeps its old text, since the pages have worked on data alone.
    if (BvnPrompts().RunModal(&sheet) != QDialog::Accepted)
        return false;
    pattern = data.BuildRegExp();
    return true;
}
