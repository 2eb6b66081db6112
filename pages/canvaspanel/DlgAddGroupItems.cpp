/*
 * Builds the group dialog in code and holds back OK until the input can be used. OnInitDialog
 * creates the two edits that accept later reads, so accept needs an initialised dialog. The
 * results are stored just before the dialog closes with success, and the caller reads them through
 * the getters.
 */
#include "DlgAddGroupItems.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "IValidationErrorHandler.h"
#include "Opener.h"
#include "Utils.h"
#include "XEdit.h"

CDlgAddGroupItems::CDlgAddGroupItems(IValidationErrorHandler* handler, const QString& caption,
                                     QWidget* parent)
    : CXDialog(IDD, parent), m_pHandler(handler), m_strCaption(caption)
{
    setWindowTitle(QStringLiteral("Add Group Items"));
    setSizeGripEnabled(true);
}

CDlgAddGroupItems::~CDlgAddGroupItems() = default;

bool CDlgAddGroupItems::OnInitDialog()
{
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Group name:"), this));
    m_pName = new CXEdit(this);
    m_pName->setObjectName(QString::number(IDC_EDIT_NAME));
    nameRow->addWidget(m_pName, 1);
    layout->addLayout(nameRow);

    auto* itemsBox = new QGroupBox(QStringLiteral("Items (one item per line)"), this);
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    m_pItems = new CXMultiLineEdit(itemsBox);
    m_pItems->setObjectName(QString::number(IDC_EDIT_ITEMS));
    // The default text is real content, not a hint: pressing OK at once gives a group of three
    // options.
    m_pItems->SetMultiLineText(QString::fromLatin1(kDefaultItems));
    itemsLayout->addWidget(m_pItems);
    layout->addWidget(itemsBox, 1);

    layout->addWidget(
        new QLabel(QStringLiteral("Tip: leave the name empty to get a new name for the group."), this));
    layout->addWidget(new QLabel(
        QStringLiteral("Tip: an item can give a value and the selected flag: Red,1,Selected"), this));

    auto* link = new QLabel(QStringLiteral("<a href=\"help\">See: using the 'duplicate' button</a>"), this);
    link->setObjectName(QString::number(IDC_STATIC_LINK));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this,
            [] { COpener::ShowHelpPage(QString::fromLatin1(kHelpPage)); });
    COpener::HideWithoutHelpSite(link);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(link);
    bottom->addStretch(1);
    bottom->addWidget(CreateButtonBox());
    layout->addLayout(bottom);
    resize(360, 320);
    return CXDialog::OnInitDialog();
}

void CDlgAddGroupItems::accept()
{
    // An empty name skips the check and is handed on as empty, as the tip promises. A null handler
    // also skips it. A refused name keeps the dialog open.
    const QString name = CXEdit::ToUnixLineEnds(m_pName->text()).trimmed();
    if (!name.isEmpty() && m_pHandler && !m_pHandler->ValidateElementName(name, m_pName, nullptr))
        return;
    // Trimming drops blank lines at both ends, so the default text loses its last line end; blank
    // lines between items stay. Text of spaces alone counts as no items.
    const QString items = m_pItems->GetMultiLineText().trimmed();
    if (items.isEmpty()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kNoItemsText));
        m_pItems->setFocus();
        return;
    }
    // Set only after both checks, so a cancelled dialog leaves both getters empty.
    m_strName = name;
    m_strItems = items;
    CXDialog::accept();
}
