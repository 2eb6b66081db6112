/*
 * Lets the user split the form's fields into those written to the data file and those left out,
 * order the saved ones and set a size limit for the file. Load fills the two lists from the stored
 * choice, and each row carries the index of its form element. The buttons only move rows between
 * or within the lists and note that something changed. Save turns the rows back into element
 * names, but only if the lists were loaded and were either changed or stored before. The size
 * limit is written on each Save once the window exists.
 */
#include "PageSaveData2File.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ButtonCaptionFit.h"
#include "DataFileFields.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "HandlingOptions.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "ServerSideData.h"
#include "StringArrayEx.h"
#include "XEdit.h"

namespace {
constexpr int kDataFileButtonWidth = 90;
constexpr int kDataFileButtonHeight = 26;

CQletButton* NewDataFileButton(unsigned id, const QString& text, QWidget* parent)
{
    auto* button = new CQletButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setFixedSize(BvnFitButtonCaption(button, QSize(kDataFileButtonWidth, kDataFileButtonHeight)));
    return button;
}

// Extended selection allows several rows at once, which is why the move and exchange methods below
// work on arrays of rows.
QListWidget* NewFieldList(unsigned id, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}
} // namespace

CPageSaveData2File::CPageSaveData2File(CFormData* formData) : CQuilletPage(IDD), m_pFormData(formData) {}

CPageSaveData2File::~CPageSaveData2File() = default;

bool CPageSaveData2File::OnInitDialog()
{
    m_pNotSaved = NewFieldList(IDC_LIST_NOT_SAVED, this);
    // This list has no group box or label to name it, unlike the saved one, so assistive tools get
    // the name from here.
    m_pNotSaved->setAccessibleName(QStringLiteral("Fields not saved"));
    auto* add = NewDataFileButton(IDC_BUTTON_ADD, QStringLiteral("&Add >>"), this);
    auto* remove = NewDataFileButton(IDC_BUTTON_REMOVE, QStringLiteral("<< &Remove"), this);
    auto* exchange = new QVBoxLayout;
    exchange->addStretch(1);
    exchange->addWidget(add);
    exchange->addWidget(remove);
    exchange->addStretch(1);

    auto* savedGroup = new CQletGroupBox(QStringLiteral("Fi&elds to be saved"), this);
    savedGroup->setObjectName(QString::number(IDC_GROUP_SAVED));
    m_pSaved = NewFieldList(IDC_LIST_SAVED, savedGroup);
    auto* up = NewDataFileButton(IDC_BUTTON_MOVE_UP, QStringLiteral("Move &Up"), savedGroup);
    auto* down = NewDataFileButton(IDC_BUTTON_MOVE_DOWN, QStringLiteral("Move &Down"), savedGroup);
    auto* order = new QVBoxLayout;
    order->addStretch(1);
    order->addWidget(up);
    order->addWidget(down);
    order->addStretch(1);
    auto* inGroup = new QHBoxLayout(savedGroup);
    inGroup->addWidget(m_pSaved, 1);
    inGroup->addLayout(order);

    auto* lists = new QHBoxLayout;
    lists->addWidget(m_pNotSaved, 1);
    lists->addLayout(exchange);
    lists->addWidget(savedGroup, 1);

    auto* limitLabel = new QLabel(QStringLiteral("File si&ze limit:"), this);
    limitLabel->setObjectName(QString::number(IDC_STATIC_SIZE_LIMIT));
    m_pSizeLimit = new CXEdit(this);
    m_pSizeLimit->setObjectName(QString::number(IDC_EDIT_SIZE_LIMIT));
    m_pSizeLimit->setFixedWidth(80);
    // A whole number of zero or more, small enough for an int.
    m_pSizeLimit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_pSizeLimit));
    // The buddy makes the mnemonic in the label, Alt+Z, put the focus into the edit.
    limitLabel->setBuddy(m_pSizeLimit);
    auto* kb = new QLabel(QStringLiteral("KB"), this);
    kb->setObjectName(QString::number(IDC_STATIC_KB));
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(limitLabel);
    limitRow->addWidget(m_pSizeLimit);
    limitRow->addWidget(kb);
    limitRow->addStretch(1);
    auto* explanation =
        new QLabel(QStringLiteral("When the file size reaches this limit, the data will be backed up to a "
                                  "file named with the date and the existing file will be trimmed. You can "
                                  "download the backup file and remove it from the server if needed."),
                   this);
    explanation->setObjectName(QString::number(IDC_STATIC_EXPLANATION));
    explanation->setWordWrap(true);

    // The lists take the room the page gains.
    auto* page = new QVBoxLayout(this);
    page->addLayout(lists, 1);
    page->addLayout(limitRow);
    page->addWidget(explanation);

    connect(add, &QPushButton::clicked, this, &CPageSaveData2File::OnButtonAdd);
    connect(remove, &QPushButton::clicked, this, &CPageSaveData2File::OnButtonRemove);
    connect(up, &QPushButton::clicked, this, &CPageSaveData2File::OnButtonMoveUp);
    connect(down, &QPushButton::clicked, this, &CPageSaveData2File::OnButtonMoveDown);
    return true;
}

void CPageSaveData2File::Load(CAbstractDataStore*)
{
    if (!m_pSaved)
        return;
    // Filling only appends rows, so both lists are emptied first; otherwise a second Load would
    // show each field twice.
    m_pSaved->clear();
    m_pNotSaved->clear();
    FillExistingSelection();
    m_nSizeLimit = m_pFormData->GetServerSideData()->GetForm2File()->GetFileSizeLimit();
    m_pSizeLimit->setText(QString::number(m_nSizeLimit));
    // Set only after the lists are filled, so that Save can tell lists that are really empty from
    // lists never filled. The change mark is cleared with it, because the rows now match what was
    // read.
    m_bLoaded = 1;
    m_bListsChanged = false;
}

void CPageSaveData2File::FillExistingSelection()
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    QStringList saved;
    QStringList notSaved;
    CDataFileFields::GetFieldLists(*m_pFormData->GetServerSideData()->GetForm2File(), elements, saved,
                                   notSaved);
    // The same loop fills both lists, each name list paired with the widget it belongs to. The
    // pairs hold addresses, so the name lists are not copied.
    for (const auto& [names, list] : {std::pair{&saved, m_pSaved}, std::pair{&notSaved, m_pNotSaved}})
        for (const QString& name : std::as_const(*names)) {
            // A name that is no element of the form is not offered.
            const int index = elements->GetElementIndexByName(name);
            if (index >= 0)
                AddString2List(list, name, index);
        }
}

void CPageSaveData2File::AddString2List(QListWidget* list, const QString& text, int elementIndex)
{
    auto* item = new QListWidgetItem(text, list);
    // The row remembers its element by index, and SaveFromList looks the name up again through it.
    // The index is only right while the form's elements keep the order they had at the last Load.
    item->setData(Qt::UserRole, elementIndex);
}

void CPageSaveData2File::Save(CAbstractDataStore* store)
{
    if (m_pSaved) {
        CForm2File* file = m_pFormData->GetServerSideData()->GetForm2File();
        CFormElementContainer* elements = m_pFormData->GetElementContainer();
        // A look at the defaults stores nothing: they follow the form.
        const bool keep = m_bLoaded && (m_bListsChanged || CDataFileFields::IsChoiceStored(*file));
        if (keep) {
            SaveFromList(file->GetFields2SaveArray(), m_pSaved, elements);
            SaveFromList(file->GetFieldsNot2SaveArray(), m_pNotSaved, elements);
        }
        // An emptied edit keeps the limit it showed.
        const QString limit = m_pSizeLimit->text().trimmed();
        // With 500 shown and then deleted, the member still holds 500, so 500 is stored and put
        // back into the edit. The validator admits at most nine digits, so the largest entry,
        // 999999999, fits an int. Writing the number back also drops leading zeros: 007 becomes 7.
        if (!limit.isEmpty())
            m_nSizeLimit = limit.toInt();
        m_pSizeLimit->setText(QString::number(m_nSizeLimit));
        file->SetFileSizeLimit(m_nSizeLimit);
        // The signature is taken from the form's field list at the same moment as the two arrays
        // and is left alone when they are, so that it belongs to the choice it is stored with.
        if (keep)
            file->SetFieldSignature(m_pFormData->GetFieldListSignature());
    }
    CQuilletPage::Save(store);
}

void CPageSaveData2File::SaveFromList(CStringArrayEx* names, QListWidget* list,
                                      CFormElementContainer* elements)
{
    // The array is rebuilt from nothing in row order, so the order the user gave the saved list is
    // the order stored. A row whose index no longer lies within the form's elements is left out.
    names->clear();
    for (int row = 0; row < list->count(); ++row) {
        const int index = list->item(row)->data(Qt::UserRole).toInt();
        if (index >= 0 && index < elements->GetElementCount())
            names->append(elements->GetElementAt(index)->GetName());
    }
}

// Works in two passes: the selected rows are first copied to the end of the target, keeping their
// order, and then removed from the source. Without a selection neither list changes.
void CPageSaveData2File::ExchangeSelectedElements(QListWidget* from, QListWidget* to)
{
    QList<int> rows;
    if (!GetCurSelArray(from, rows))
        return;
    for (int row : std::as_const(rows)) {
        const QListWidgetItem* source = from->item(row);
        AddString2List(to, source->text(), source->data(Qt::UserRole).toInt());
        // The moved rows stay selected in their new list, so the opposite button can take them
        // straight back.
        to->item(to->count() - 1)->setSelected(true);
    }
    // Rows are removed from the bottom up because each removal shifts the ones below it. For rows
    // 1 and 3, removing 3 first leaves 1 in place; the other way round, old row 3 would have
    // become row 2. takeItem hands the item over to the caller, so it must be deleted here.
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        delete from->takeItem(rows[i]);
}

// Collects the rows from top to bottom, so the array is ascending. The callers rely on that when
// they test its first or last entry and when they pick the direction of their loops. Returns 0 for
// an empty selection.
int CPageSaveData2File::GetCurSelArray(QListWidget* list, QList<int>& rows)
{
    rows.clear();
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.append(row);
    return rows.isEmpty() ? 0 : 1;
}

// Exchanges the contents of two rows while the items stay where they are. Text and element index
// must move together, or a row would show one field and save another. The selection passes to row
// b, where the content of a now is. Both rows must exist; the callers check the edges of the list
// first.
void CPageSaveData2File::SwapElements(int a, int b)
{
    QListWidgetItem* first = m_pSaved->item(a);
    QListWidgetItem* second = m_pSaved->item(b);
    const QString text = first->text();
    const QVariant data = first->data(Qt::UserRole);
    first->setText(second->text());
    first->setData(Qt::UserRole, second->data(Qt::UserRole));
    second->setText(text);
    second->setData(Qt::UserRole, data);
    second->setSelected(true);
    first->setSelected(false);
}

void CPageSaveData2File::OnButtonAdd()
{
    // Marks the lists as the user's own choice, so the next Save stores them; the mark lasts until
    // the next Load.
    m_bListsChanged = true;
    ExchangeSelectedElements(m_pNotSaved, m_pSaved);
}

void CPageSaveData2File::OnButtonRemove()
{
    m_bListsChanged = true;
    ExchangeSelectedElements(m_pSaved, m_pNotSaved);
}

void CPageSaveData2File::OnButtonMoveUp()
{
    QList<int> rows;
    // The empty case is tested first, since first() needs at least one entry. If the top row is
    // selected nothing moves at all, even when other selected rows still have room, so a group is
    // never squeezed together.
    if (!GetCurSelArray(m_pSaved, rows) || rows.first() == 0)
        return;
    m_bListsChanged = true;
    // Goes from the top down. With rows 2 and 3 of A B C D, the first swap gives A C B D and the
    // second A C D B, so C and D move up as a block and end selected in rows 1 and 2.
    for (int row : std::as_const(rows))
        SwapElements(row, row - 1);
}

void CPageSaveData2File::OnButtonMoveDown()
{
    QList<int> rows;
    // The mirror of moving up: a selected last row stops the whole move.
    if (!GetCurSelArray(m_pSaved, rows) || rows.last() == m_pSaved->count() - 1)
        return;
    m_bListsChanged = true;
    // Goes from the bottom up, so each row moves into a place already vacated. With rows 0 and 1
    // of A B C D the steps give A C B D and then C A B D. Going from the top down would carry A
    // past B and then move A again instead of B.
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        SwapElements(rows[i], rows[i] + 1);
}

int CPageSaveData2File::IsPageEnabled()
{
    // Saving to a file can be switched on and the page still stays disabled while the form needs
    // no server-side processing.
    return m_pFormData->NeedServerSideProcessing() && m_pFormData->GetServerSideData()->IsSave2FileEnabled()
               ? 1
               : 0;
}

QString CPageSaveData2File::GetLabel()
{
    return QStringLiteral("Form to File");
}

QString CPageSaveData2File::GetTitle()
{
    return QStringLiteral("Configure Form Submission Data File");
}

unsigned CPageSaveData2File::GetIconBitmapID()
{
    return 7628;
}

QString CPageSaveData2File::GetHelpFileName()
{
    return QStringLiteral("form-to-file-page.html");
}
