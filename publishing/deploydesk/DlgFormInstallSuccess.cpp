#include "DlgFormInstallSuccess.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CDlgFormInstallSuccess::CDlgFormInstallSuccess(const QString& url, EMsgType kind, QWidget* parent)
    : CDialogBase(IDD, parent), m_strURL(url), m_eKind(kind)
{
    setWindowTitle(QStringLiteral("Installation Successful"));
}

CDlgFormInstallSuccess::~CDlgFormInstallSuccess() = default;

bool CDlgFormInstallSuccess::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox(true, false));
    return true;
}
