/*
 * Shows the stored address book as a list with check boxes and turns the checked rows into a
 * selection string. Row i of the list stands for entry i of m_pBook, so each change has to keep
 * the two in step. OnInitDialog takes the initial selection from the target or the constructor,
 * and LoadEntries reads the book from the user setting and checks the selected entries. Adding and
 * removing save the book at once, so they outlast a Cancel, while the selection reaches the target
 * in accept.
 */
#include "DlgAddressbook.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include "CommonDialogIds.h"
#include "DlgAddEmail.h"
#include "EmailSettings.h"
#include "MenuTable.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "ReportCtrl.h"
#include "Utils.h"
#include "WindowText.h"

CDlgAddressbook::CDlgAddressbook(QWidget* target, bool several, QWidget* parent)
    : CCheckListDialog(IDD, parent), m_bSeveral(several), m_pTarget(target),
      m_pBook(std::make_unique<CEmailAddresses>())
{
    setWindowTitle(QStringLiteral("Select Recipients"));
}

// Without a target, OnInitDialog leaves the selection given here in place.
CDlgAddressbook::CDlgAddressbook(QString selection, bool several) : CDlgAddressbook(nullptr, several)
{
    m_strSelected = std::move(selection);
}

CDlgAddressbook::~CDlgAddressbook() = default;

void CDlgAddressbook::SetStrings(const QString& title, const QString& description)
{
    m_strTitle = title;
    m_strDescription = description;
}

bool CDlgAddressbook::OnInitDialog()
{
    m_pList =
        BuildCheckList(QStringLiteral("Select the recipients from the list below. If the recipient is not "
                                      "in the list, press the 'Add' button."),
                       QStringLiteral("Select the Recipients"), IDC_LIST_ADDRESSES,
                       {{QStringLiteral("Remove ..."), IDC_BUTTON_REMOVE, {}},
                        {QStringLiteral("Add ..."), IDC_BUTTON_ADD, [this] { OnAdd(); }}});
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pList, &QWidget::customContextMenuRequested, this, &CDlgAddressbook::OnListMenu);

    if (!m_strTitle.isEmpty()) {
        setWindowTitle(m_strTitle);
        m_pListFrame->setTitle(m_strTitle);
    }
    if (!m_strDescription.isEmpty())
        m_pDescription->setText(m_strDescription);
    // The target's text replaces the selection, and this must happen before LoadEntries, which
    // checks the rows from it.
    if (m_pTarget)
        m_strSelected = BvnGetWindowText(m_pTarget);
    m_pList->SetColumnHeader(QStringLiteral("Select,50;Name,100;Email,150"));
    m_pList->SetCheckboxStyle(m_bSeveral ? CReportCtrl::kCheckboxes : CReportCtrl::kSingleCheckbox);
    LoadEntries();
    CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementKey), true);
    return true;
}

void CDlgAddressbook::LoadEntries()
{
    // Rebuilds book and list from the stored setting, so changes not yet saved with SaveBook are
    // lost here.
    QString stored;
    CQletConfigControl().GetUserSettingValue(QString::fromLatin1(kBookKey), stored);
    m_pBook->LoadFromString(stored);
    m_pList->DeleteAllItems();
    for (int i = 0; i < m_pBook->GetSize(); ++i)
        m_pList->InsertItem(i, {QString(), m_pBook->GetNameAt(i), m_pBook->GetEmailAt(i)});

    // The selection's entries are checked; those the book lacks join it.
    CEmailAddresses selection;
    selection.LoadFromString(m_strSelected.trimmed());
    for (int i = 0; i < selection.GetSize(); ++i) {
        const QString name = selection.GetNameAt(i);
        const QString email = selection.GetEmailAt(i);
        int row = m_pBook->FindEmail(name, email);
        if (row < 0) {
            // The entry joins the book in memory; it is stored with the next SaveBook, so a plain
            // Cancel drops it.
            row = m_pBook->AddEmail(name, email);
            m_pList->InsertItem(row, {QString(), name, email});
        }
        m_pList->SetCheck(row);
    }
}

void CDlgAddressbook::SaveBook()
{
    CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(kBookKey), m_pBook->MakeString());
}

QString CDlgAddressbook::CheckedEntries() const
{
    CEmailAddresses checked;
    // Row numbers index the book directly, which holds as long as list and book have the same
    // order.
    for (int row : m_pList->GetCheckedItems())
        checked.AddEmail(m_pBook->GetNameAt(row), m_pBook->GetEmailAt(row));
    return checked.MakeString();
}

void CDlgAddressbook::OnAdd()
{
    CDlgAddEmail dialog(this);
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
        return;
    const int index = m_pBook->AddEmail(dialog.GetName(), dialog.GetEmail());
    // An index below the row count already has its row. With 5 rows, index 5 is new and gets one,
    // while index 2 is just selected and checked.
    if (index >= m_pList->GetItemCount())
        m_pList->InsertItem(index, {QString(), dialog.GetName(), dialog.GetEmail()});
    m_pList->SelectItem(index);
    m_pList->SetCheck(index);
    m_pList->EnsureVisible(index);
    SaveBook();
}

void CDlgAddressbook::OnListMenu(const QPoint& pos)
{
    QMenu menu(this);
    BvnAddMenuCommand(&menu, QStringLiteral("Remove ..."), IDC_BUTTON_REMOVE);
    SPopupMenu popup;
    popup.menu = &menu;
    // The position comes in the coordinates of the list's viewport, not of the list with its
    // header.
    popup.screenPos = m_pList->viewport()->mapToGlobal(pos);
    popup.owner = this;
    if (BvnPrompts().TrackPopupMenu(popup) == IDC_BUTTON_REMOVE)
        OnRemove();
}

void CDlgAddressbook::OnRemove()
{
    // Removal works on the selected rows, not on the checked ones.
    const QList<int> rows = m_pList->GetSelectedItems();
    if (rows.isEmpty())
        return;
    CEmailAddresses removed;
    // Names and addresses are copied out first, since row numbers shift as soon as entries leave
    // the book.
    for (int row : rows)
        removed.AddEmail(m_pBook->GetNameAt(row), m_pBook->GetEmailAt(row));
    QString listed = removed.MakeString();
    // The text form parts entries with ";"; the question shows one on each line.
    listed.replace(u';', u'\n');
    if (BvnMessageBox(QString::fromLatin1(kRemoveQuestion) + u'\n' + listed + u'\n', EMessageButtons::YesNo,
                      EMessageIcon::Question, 0, this) != IDYES)
        return;
    // The rows checked now stay checked after the reload, unless removed.
    CEmailAddresses selection;
    selection.LoadFromString(CheckedEntries());
    for (int i = 0; i < removed.GetSize(); ++i) {
        m_pBook->RemoveEmail(removed.GetNameAt(i), removed.GetEmailAt(i));
        // An address left in the selection would be missing from the book, and LoadEntries would
        // add it again.
        selection.RemoveEmail(removed.GetNameAt(i), removed.GetEmailAt(i));
    }
    m_strSelected = selection.MakeString();
    // Saved before the reload, because LoadEntries reads the setting back and would otherwise
    // bring the removed entries back.
    SaveBook();
    LoadEntries();
}

void CDlgAddressbook::accept()
{
    if (m_pList) {
        m_strSelected = CheckedEntries();
        // This also stores the entries that LoadEntries took over from the initial selection.
        SaveBook();
        if (m_pTarget)
            BvnSetWindowText(m_pTarget, m_strSelected);
    }
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    QDialog::accept();
}

void CDlgAddressbook::reject()
{
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    QDialog::reject();
}

void CDlgAddressbook::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        // Accepted, so that the key does not travel on to the parent widget.
        event->accept();
        return;
    }
    CCheckListDialog::keyPressEvent(event);
}
