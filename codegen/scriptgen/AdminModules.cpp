/*
 * Adds the administration page to the generated server script. IsCodegenEnabled tells whether the
 * page is wanted; GenerateCode checks the login, then creates one handler object in the script and
 * gives it the page, the login and the login form before adding it as a module. The page's HTML
 * comes from CAdminPageTemplate and reaches the handler as a content reference.
 */
#include "AdminModules.h"

#include "AdminPageTemplate.h"
#include "BVNConfigSettings.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "PHPCoder.h"
#include "PageUpdater.h"
#include "ScriptWriter.h"
#include "Utils.h"

namespace {

const QString kAdminPageVar = QStringLiteral("admin_page");

} // namespace

CAdminPageGen::~CAdminPageGen() = default;

int CAdminPageGen::IsCodegenEnabled()
{
    if (!m_pForm || !m_pForm->IsAdminPageRequired())
        return 0;
    // Without install settings the form alone decides. With them, any status other than enabled
    // switches the page off.
    if (m_pInstallSettings) {
        const CAdminPageSettings* admin = m_pInstallSettings->GetAdminPageSettings();
        if (admin && admin->GetAdminPageStatus() != eAdminPageEnabled)
            return 0;
    }
    return 1;
}

// Problems are reported through m_pOutput; the return value is 1 on every path, so a caller cannot
// tell from it whether a handler was written.
int CAdminPageGen::GenerateCode()
{
    // Writers without configuration sections write no page handler.
    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(5);

    QString userName;
    QString password;
    if (m_pInstallSettings && m_pInstallSettings->GetAdminPageSettings()) {
        const CAdminPageSettings* admin = m_pInstallSettings->GetAdminPageSettings();
        userName = admin->GetUserNameW();
        password = admin->GetPassword();
    }
    // Without a login the page would be open to everyone who finds it.
    if (coder && (userName.isEmpty() || password.isEmpty())) {
        if (m_pOutput) {
            m_pOutput->AddError(QStringLiteral("The admin page needs a user name and a password. "
                                               "Please set the admin page login in the install settings."));
        }
        return 1;
    }
    const CCodeGenOptions* options = m_pInstallSettings ? m_pInstallSettings->GetCodegenOptions() : nullptr;
    if (coder && options && options->IsEncryptPasswords()) {
        password = EncryptString(password);
        // An empty cipher would leave the page without a password.
        if (password.isEmpty()) {
            if (m_pOutput)
                m_pOutput->AddError(QStringLiteral("Failed enciphering the admin page password."));
            return 1;
        }
    }

    // Both error exits lie above this line, so a rejected login leaves neither the include nor a
    // handler in the script. The include itself is added even when there is no coder.
    m_pScriptWriter->IncludeFile(QStringLiteral("adminpage_handler.inc"));
    if (!coder)
        return 1;

    coder->CreateObject(kAdminPageVar, QStringLiteral("FM_AdminPageHandler"), nullptr);

    QString pageRef;
    CAdminPageTemplate* page = GetAdminPageTemplate();
    if (page)
        page->GeneratePage(pageRef);
    // The reference stays empty when there is no page template; the call is written all the same.
    coder->CallMethod(kAdminPageVar, QStringLiteral("SetPageTemplate"), pageRef);

    // The order is user name, then password. By now the password may be the enciphered text.
    CStringArrayEx login;
    login.append(coder->MakeString(userName));
    login.append(coder->MakeString(password));
    coder->CallMethod(kAdminPageVar, QStringLiteral("SetLogin"), &login);

    // The login form is a file of the installation; an unreadable one gives
    // empty content.
    QString loginTemplate;
    const QString folder = CBVNConfigSettings::GetHTMLTemplatesFolder();
    if (!folder.isEmpty() &&
        !CUtils::ReadFileToString(CUtils::CombinePath(folder, QStringLiteral("admin_login_templ.html")),
                                  loginTemplate))
        loginTemplate.clear();
    // The login form gets the same language as the page itself. A form that already names a
    // language keeps its own, so the result needs no check.
    CPageLanguageUpdater().UpdateLanguage(loginTemplate, page ? page->GetLanguage() : QString());
    QString loginRef;
    m_pScriptWriter->IncludeContent(QStringLiteral("admin_page_login"), loginTemplate, loginRef, 0);
    coder->CallMethod(kAdminPageVar, QStringLiteral("SetLoginTemplate"), loginRef);

    coder->AddModule(kAdminPageVar);
    return 1;
}
