/*
 * Turns a form's confirmation page and thank-you page into parts of the generated form processor.
 * In both cases the page text is brought to UTF-8, given the form's language and the user's custom
 * code, and handed to the script writer, which fills in a reference to it. That reference goes
 * into the configuration code that creates the page's object, and the object is then set up and
 * added as a module. The static page makers need just the form, so a default page can be built
 * without a script writer.
 */
#include "PageModules.h"

#include "Buttons.h"
#include "CustomPageCode.h"
#include "ElementCodeWriter.h"
#include "FieldLists.h"
#include "FormMailDefaults.h"
#include "FormData.h"
#include "FormLocale.h"
#include "HTMLCodeGen.h"
#include "HTMLPageGen.h"
#include "HTMLRewrite.h"
#include "HandlingOptions.h"
#include "OutputConfig.h"
#include "PHPCoder.h"
#include "PageUpdater.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "Utils.h"

namespace {

// Objects are created, set up and added as modules through the coder of this section.
const int kPageModulesModuleSection = 9;
// Used for the call that ties the confirmation page to "upld", an object this code does not
// create.
const int kPageModulesLinkSection = 10;

// Object names in the generated script. Other modules link to these objects, so a changed name has
// to be changed there too.
const QString kConfirmPage = QStringLiteral("confirmpage");
const QString kThankYouPage = QStringLiteral("tupage");

// The user's own head, header and footer code for all pages goes into the
// processor's pages as well.
void InsertCustomCode(CFormData* form, QString& page)
{
    // Edits the page in place; a form without custom code leaves it as it was.
    if (CCustomClientSideCode* custom = form->GetCustomClientsideCode())
        CCustomHTMLUpdater().UpdateCustomHTML(page, *custom->GetCustomXHTMLAllPages());
}

} // namespace

// --- CConfirmPageGen ---

CConfirmPageGen::~CConfirmPageGen() = default;

namespace {
// Whether the stored template is one the step never made.
bool IsConfirmPageNeverMade(CServerSideData* data)
{
    // Trimming makes a template of nothing but spaces or line breaks count as never made.
    return data->GetConfirmPageTemplate().trimmed().isEmpty();
}
} // namespace

// The last condition has to match MakeDefaultPage: a blank template without a page template would
// give an empty page, so the result is 0, while a blank template with one gives 1 because a page
// can be made.
int CConfirmPageGen::IsCodegenEnabled()
{
    CServerSideData* data = m_pForm->GetServerSideData();
    return m_pForm->NeedServerSideProcessing() && data->IsShowConfirmPageEnabled() &&
                   (!IsConfirmPageNeverMade(data) || m_pForm->GetOutputConfig()->IsPageTemplateRequired())
               ? 1
               : 0;
}

QString CConfirmPageGen::MakeButtonBox()
{
    // The placeholders stay in the page as text; the code of the buttons travels separately,
    // through SetButtonCode in GenerateCode.
    return QStringLiteral("<div class='ButtonBox'> %_bvn_print_button_% %_bvn_edit_button_% "
                          "%_bvn_confirm_button_% </div>");
}

QString CConfirmPageGen::MakeFieldBox(const QString& fieldTable)
{
    return fieldTable + QStringLiteral("\r\n") + MakeButtonBox() + QStringLiteral("\r\n\r\n<!--{ExtraCodePlace}-->\r\n");
}

QString CConfirmPageGen::MakePage(CFormData* form, const QString& fieldTable, const QString& confirmCaption,
                                  const QString& editCaption)
{
    // Read before the branch because both kinds of page use it. An empty style still leaves an
    // empty style element in the page template, but adds nothing to a page of its own.
    const QString style = CTemplateGen::ReadStyleFile(QString::fromLatin1(kStyleSetting));
    // Shared by both branches, so the heading, the hint and the field box are the same wherever
    // the page ends up.
    const auto writeBody = [&](CHTMLCodeGen& gen) {
        gen.StartTag(QStringLiteral("h2"));
        gen.AddText(QStringLiteral("Please Confirm..."));
        gen.EndTag();
        gen.StartTag(QStringLiteral("div"));
        // Both captions go in with one arg call, so a caption that itself contains "%2" is not
        // filled in a second time.
        gen.AddText(QStringLiteral("Press the '%1' button to proceed with the submission.<br/> If you want to make "
                                   "changes, press the '%2' button.")
                        .arg(confirmCaption, editCaption));
        gen.EndTag();
        gen.AddText(MakeFieldBox(fieldTable));
    };
    COutputConfig* output = form->GetOutputConfig();
    if (output->IsPageTemplateRequired()) {
        CHTMLCodeGen gen;
        writeBody(gen);
        QString content = output->GetPageTemplateContent();
        // Replaces each occurrence of the replacement code; a template that lacks it comes back
        // without the field box.
        content.replace(CHTMLPageGen::GetTemplateReplacementCode(),
                        QStringLiteral("<style>") + style + QStringLiteral("</style>\r\n") + gen.GenerateCode());
        return content;
    }
    CHTMLPageGen pageGen;
    pageGen.SetTitle(QStringLiteral("Confirm form submission"));
    if (!style.isEmpty())
        pageGen.AddStyleCodeInHeader(style);
    CHTMLCodeGen* gen = pageGen.StartPage();
    // Set before writeBody opens tags of its own. The transparent background lets a page that
    // frames this one show through.
    gen->AddAttribute(QStringLiteral("style"), QStringLiteral("background-color:transparent"));
    // The parent is the framing page, or this window itself when there is no frame.
    gen->AddAttribute(QStringLiteral("onload"), QStringLiteral("window.parent.scroll(0,0);"));
    writeBody(*gen);
    return pageGen.GenerateCode();
}

QString CConfirmPageGen::MakeDefaultPage(CFormData* form)
{
    if (!form->GetOutputConfig()->IsPageTemplateRequired())
        return QString();
    CServerSideData* data = form->GetServerSideData();
    return MakePage(form, CFormMailDefaults::MakeHTMLFieldTable(form, false), data->GetConformButtonLabel(),
                    data->GetConfirmPageData()->GetEditButtonLabel());
}

// Settles how the button is drawn first, then generates it. The tags collect in a local generator
// while includes and scripts stay apart, so that GenerateCode can merge those of the three buttons
// into one piece.
CConfirmPageGen::SButtonCode CConfirmPageGen::MakeButtonCode(CFormButton* shown)
{
    if (shown->GetVisualType() == CFormButton::eImageButton) {
        // The step draws the pictures in the form's image button style. A
        // form not drawn on the canvas is offered no type: an image button
        // never drawn there stays the standard button it always was.
        if (!m_pForm->IsVisualEditEnabled() && shown->GetImageButton()->GetImageFilePath().isEmpty())
            shown->SetVisualType(CFormButton::eStandardButton);
        else
            shown->InitVisualStyle(m_pForm->GetFormStyle(), m_pForm->GetFormStyle2(), true);
    }
    CHTMLCodeGen html;
    CElementCodeGen writer(&html, m_pForm, 0, m_pScriptWriter, m_pControl);
    shown->GenerateButtonCode(&writer);
    return {html.GenerateCode(), writer.GetJSIncludeCode(), writer.GetJavaScriptCode()};
}

// Hands over the template before asking for the coder, so a writer without one still receives the
// page, though no object or buttons. With a coder, the object is created first, because the later
// calls address it by name.
int CConfirmPageGen::GenerateCode()
{
    CServerSideData* data = m_pForm->GetServerSideData();
    // A page never made on its step is made for the fields as they stand.
    const bool neverMade = IsConfirmPageNeverMade(data);
    // A differing signature means the fields changed after the template was stored. That brings a
    // warning and no more: the stored template is used as it stands.
    if (!neverMade && data->GetConfPageFieldSign() != m_pForm->GetFieldListSignature())
        AddWarning(
            QStringLiteral("Some form elements were added/removed/modified after updating the template in "
                           "the 'Confirm Data page'. You may go to the 'Confirm Data page' page and make "
                           "sure that all the required form elements are present in the template.\n"));

    // A separate string, so the updates below leave the stored template alone.
    QString pageTemplate = neverMade ? MakeDefaultPage(m_pForm) : data->GetConfirmPageTemplate();
    if (!CCharsetUpdater().UpdateCharsetToUTF8(pageTemplate))
        AddWarning(QStringLiteral("Failed updating the charset of the confirm page template"));
    CPageLanguageUpdater().UpdateLanguage(pageTemplate, m_pForm->GetLocaleInfoW()->GetLanguageTag());
    // Comes after the charset and language updates, so these work on the template without the
    // custom code.
    InsertCustomCode(m_pForm, pageTemplate);

    QString templateRef;
    m_pScriptWriter->IncludeContent(QStringLiteral("confirm_page"), pageTemplate, templateRef, 1);

    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kPageModulesModuleSection);
    if (!coder)
        return 1;

    m_pScriptWriter->IncludeFile(QStringLiteral("confirmpage.inc"));
    CStringArrayEx args{templateRef};
    coder->CreateObject(kConfirmPage, QStringLiteral("FM_ConfirmPage"), &args);

    // Copies: generating never changes the document.
    CConfirmPageData* buttons = data->GetConfirmPageData();
    CSubmitButton confirmButton(*buttons->GetConfirmButton());
    CSubmitButton editButton(*buttons->GetEditButton());
    CPrintButton printButton(*buttons->GetPrintButton());
    const SButtonCode confirm = MakeButtonCode(&confirmButton);
    const SButtonCode edit = MakeButtonCode(&editButton);
    const SButtonCode print = MakeButtonCode(&printButton);

    // Only the Confirm button's includes are kept: the three buttons ask for
    // the same scripts.
    CHTMLCodeGen extra;
    if (!confirm.Includes.isEmpty())
        extra.AddText(confirm.Includes);
    // Unlike the includes, the scripts of all three buttons are kept, in this order.
    for (const SButtonCode* button : {&confirm, &edit, &print})
        if (!button->Script.isEmpty())
            extra.AddJavaScriptCode(button->Script);
    const QString extraCode = extra.GenerateCode();

    QString confirmRef;
    QString editRef;
    QString printRef;
    m_pScriptWriter->IncludeContent(QStringLiteral("confirm_button_code"), confirm.Html, confirmRef, 0);
    m_pScriptWriter->IncludeContent(QStringLiteral("edit_button_code"), edit.Html, editRef, 0);
    m_pScriptWriter->IncludeContent(QStringLiteral("print_button_code"), print.Html, printRef, 0);
    QString extraRef;
    // Whatever the content's name suggests, it holds the includes and scripts gathered above.
    if (!extraCode.isEmpty())
        m_pScriptWriter->IncludeContent(QStringLiteral("confirm_ie6_png_fix"), extraCode, extraRef, 0);

    // The order is Confirm, Edit, Print, not the Print, Edit, Confirm of the button box.
    CStringArrayEx buttonArgs{confirmRef, editRef, printRef};
    coder->CallMethod(kConfirmPage, QStringLiteral("SetButtonCode"), &buttonArgs);
    // Same test as above, so extraRef is passed on just when it has been filled.
    if (!extraCode.isEmpty())
        coder->CallMethod(kConfirmPage, QStringLiteral("SetExtraCode"), extraRef);

    // The uploader is passed as a variable, not as a string holding its name. Without a coder for
    // the link section the call is left out.
    if (m_pForm->IsFileUploadPresent()) {
        if (IServerSideConfigCoder* links =
                m_pScriptWriter->GetServerSideConfigCoder(kPageModulesLinkSection))
            links->CallMethod(kConfirmPage, QStringLiteral("SetFileUploader"),
                              links->MakeVariable(QStringLiteral("upld")));
    }

    coder->AddModule(kConfirmPage);
    return 1;
}

// --- CThankYouPageCodeGen ---

CThankYouPageCodeGen::~CThankYouPageCodeGen() = default;

// The conditional applies to the whole "or", so a preview gets the page even without server-side
// processing.
int CThankYouPageCodeGen::IsCodegenEnabled()
{
    return m_pScriptWriter->IsPreviewWriter() || m_pForm->NeedServerSideProcessing() ? 1 : 0;
}

bool CThankYouPageCodeGen::MakeDefaultPage(CFormData* form, QString& page)
{
    page.clear();
    QString path;
    if (!CQletConfigControl().GetCustomizableSettingValue(QStringLiteral("ThankyouPageTemplate"), path) ||
        path.isEmpty() || !CUtils::ReadFileToString(path, page)) {
        // Cleared again so that nothing a failed read may have left is handed back.
        page.clear();
        return false;
    }
    COutputConfig* output = form->GetOutputConfig();
    QString body;
    // If no body can be extracted, the installed template stays whole and the result is still
    // true. The test is for null, not empty, so an empty body that is not null still goes into the
    // page template.
    if (output->IsPageTemplateRequired() && CHTMLBodyExtractor().ExtractFromCode(page, body) &&
        !body.isNull()) {
        QString content = output->GetPageTemplateContent();
        // Just the body moves over; the head of the installed template is dropped.
        content.replace(CHTMLPageGen::GetTemplateReplacementCode(), body);
        page = content;
    }
    return true;
}

// Works on a copy of the stored page. Only a truly empty one is replaced by the default: unlike on
// the confirmation page, white space counts as a page here. The result of MakeDefaultPage can be
// ignored because a failure leaves the page empty.
QString CThankYouPageCodeGen::MakeLocalPageText()
{
    QString page = m_pForm->GetServerSideData()->GetThankYouPage();
    // A page never made on its step is the one the step makes; without an
    // installed template it stays empty.
    if (page.isEmpty())
        MakeDefaultPage(m_pForm, page);
    if (!CCharsetUpdater().UpdateCharsetToUTF8(page))
        AddWarning(QStringLiteral("Failed updating the charset of the thank you page template"));
    CPageLanguageUpdater().UpdateLanguage(page, m_pForm->GetLocaleInfoW()->GetLanguageTag());
    InsertCustomCode(m_pForm, page);
    return page;
}

// Asks for the coder first, so without one no content is handed over either, unlike on the
// confirmation page.
int CThankYouPageCodeGen::GenerateCode()
{
    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kPageModulesModuleSection);
    if (!coder)
        return 1;

    CServerSideData* data = m_pForm->GetServerSideData();
    // Decides how GetThankYouPage is read: as the text of the page when true, as the address to
    // redirect to when false.
    const bool localPage = data->IsThankyouPageLocalFile();
    QString pageRef;
    if (localPage) {
        const QString page = MakeLocalPageText();
        // An empty page links nothing; the link resolver would only report
        // the empty file as a failed copy.
        m_pScriptWriter->IncludeContent(QStringLiteral("thank_u"), page, pageRef, page.isEmpty() ? 0 : 1);
    }

    m_pScriptWriter->IncludeFile(QStringLiteral("thankyoupage.inc"));

    if (localPage) {
        CStringArrayEx args{pageRef};
        coder->CreateObject(kThankYouPage, QStringLiteral("FM_ThankYouPage"), &args);
    } else {
        // With a redirect there is no content to refer to, so the object is created without
        // arguments and gets its address through SetRedirURL.
        coder->CreateObject(kThankYouPage, QStringLiteral("FM_ThankYouPage"), nullptr);
        coder->CallMethod(kThankYouPage, QStringLiteral("SetRedirURL"),
                          coder->MakeString(data->GetThankYouPage()));
    }

    coder->AddModule(kThankYouPage);
    return 1;
}
