/*
 * Creates the wizard pages, holds them in one ordered list and moves their states to and from the
 * project file. A page's position in the list is what the sequencer, the archive and the table of
 * old file layouts go by. Save writes the groups in list order; Load turns the file's version into
 * a mode and, for each place, lets LoadLegacyPageState consume or skip old data before the page
 * itself may read. CreatePages has to run before Load, which visits just the pages present.
 * Obsolete groups are read into throwaway variables.
 */
#include "PageContainer.h"

#include <memory>

#include "EnhArchiver.h"
#include "PageAddValidations.h"
#include "PageAutoResponse.h"
#include "PageConfirmData.h"
#include "PageCreateFormEx.h"
#include "PageDummy.h"
#include "PageEditElements.h"
#include "PageExtensionModule.h"
#include "PageFormMailSettings.h"
#include "PageFormProcOptions2.h"
#include "PageGenerateCodeEx.h"
#include "PageLookNFeel.h"
#include "PageLookNFeel2.h"
#include "PageParsedForm.h"
#include "PagePaypalStd.h"
#include "PageSaveData2File.h"
#include "PageSimpleDB.h"
#include "PageTakeTheCode.h"
#include "PageTemplatePage.h"
#include "PageThankYou.h"
#include "PageVisualCanvasDesk2.h"
#include "QuilletPage.h"
#include "VisualElementFactory.h"
#include "WizSheetHandler.h"

CPageContainer::CPageContainer() = default;

CPageContainer::~CPageContainer()
{
    DeletePages();
}

int CPageContainer::CreatePages(CFormData*, CSingleScriptInstaller*)
{
    return 1;
}

void CPageContainer::DeletePages()
{
    // Deleting a page destroys its window with it.
    for (CQuilletPage* page : std::as_const(m_pages))
        delete page;
    // CreatePages and the destructors of both classes call this on the same container; the emptied
    // list keeps a later call from deleting a page twice.
    m_pages.clear();
}

void CPageContainer::AppendPage(CQuilletPage* page)
{
    m_pages.append(page);
}

void CPageContainer::AddPagesTo(CWizSheetHandler& sequencer) const
{
    for (CQuilletPage* page : m_pages)
        sequencer.AddPage(page);
}

int CPageContainer::LegacyModeOf(const QString& fileVersion)
{
    // The versions must rise, since the loop stops at the first one the file does not reach. Their
    // parts count as numbers, so 1.16 comes after 1.3. A file of version 1.5 passes 1.2 and 1.3
    // and stops at 1.16, which gives mode 3.
    static const char* const kModeStarts[] = {"1.2", "1.3", "1.16", "1.20"};
    int mode = 1;
    for (const char* start : kModeStarts) {
        if (!CEnhArchiver::IsNewerVersion(start, fileVersion))
            break;
        ++mode;
    }
    return mode;
}

int CPageContainer::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(kObjectName, kObjectVersion);
    ar.Save("count", qint32(m_pages.size()));
    // The pages write while page_container is still open, which puts their groups inside it; Load
    // nests its reads the same way.
    for (CQuilletPage* page : std::as_const(m_pages))
        page->Save(archiver);
    ar.EndSavingObject(kObjectName);
    return 1;
}

int CPageContainer::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(kObjectName, &version);
    // The current set of pages decides how many groups there are.
    qint32 count = 0;
    ar.Load("count", count);
    const int mode = LegacyModeOf(ar.GetFileVersion());
    // Where LoadLegacyPageState returns true, the page's own Load is not called and the page keeps
    // the state it already had, whether old data was dropped or nothing was read.
    for (int index = 0; index < m_pages.size(); ++index) {
        if (!LoadLegacyPageState(mode, archiver, index))
            m_pages[index]->Load(archiver);
    }
    ar.EndLoadingObject(kObjectName);
    return 1;
}

bool CPageContainer::LoadLegacyPageState(int, CAbstractArchiver*, int)
{
    return true;
}

CQuilletPageContainer::CQuilletPageContainer() = default;

CQuilletPageContainer::~CQuilletPageContainer()
{
    // The look-and-feel step borrows the drawing step's element factory;
    // pages go in step order, so the borrower goes first.
    DeletePages();
}

int CQuilletPageContainer::CreatePages(CFormData* formData, CSingleScriptInstaller* installer)
{
    DeletePages();
    // The look-and-feel step (3) draws its previews with the element factory
    // of the drawing step (4), so the drawing step is made first.
    std::unique_ptr<CPageVisualCanvasDesk2> drawing(new CPageVisualCanvasDesk2(formData));
    // Taken now because release() empties the unique_ptr in the loop. The measurer set below keeps
    // this pointer and the look page's, so it may run only while both pages exist.
    CPageVisualCanvasDesk2* canvas = drawing.get();
    CVisualElementFactory* factory = drawing->GetVisualElementFactory();
    // The drawing page waits in the unique_ptr until index 4 comes up; if another page's
    // constructor throws before that, it is still deleted.
    for (int index = 0; index < kPageCount; ++index)
        AppendPage(index == kDrawFormIndex ? drawing.release()
                                           : CreatePage(index, formData, installer, factory));
    // A look stored in the look-and-feel step has the drawing step measure
    // the texts it changed, also when the drawing step is not entered next.
    if (auto* look = dynamic_cast<CPageLookNFeel2*>(GetPage(kStyleEditorLookIndex)))
        look->SetTextPlaceMeasurer([canvas, look] { canvas->MeasureStaleTextPlaces(look->parentWidget()); });
    return 1;
}

CQuilletPage* CQuilletPageContainer::CreatePage(int index, CFormData* formData,
                                                CSingleScriptInstaller* installer,
                                                CVisualElementFactory* factory)
{
    // The new page belongs to the caller. The factory goes to the look-and-feel step at index 3
    // alone, the installer to the take-the-code step alone.
    switch (index) {
    case kCreateFormIndex:
        return new CPageCreateFormEx(formData);
    case kParsedFormIndex:
        return new CPageParsedForm(formData);
    case kPageTemplateIndex:
        return new CPageTemplatePage(formData);
    case kStyleEditorLookIndex:
        return new CPageLookNFeel2(formData, factory);
    case kEditElementsIndex:
        return new CPageEditElements(formData);
    case kClassicLookIndex:
        return new CPageLookNFeel(formData, false);
    case kValidationsIndex:
        return new CPageAddValidations(formData);
    case kProcessingOptionsIndex:
        return new CPageFormProcOptions2(formData);
    case kFormMailIndex:
        return new CPageFormMailSettings(formData);
    case kAutoResponseIndex:
        return new CPageAutoResponse(formData);
    case kConfirmDataIndex:
        return new CPageConfirmData(formData);
    case kSimpleDBIndex:
        return new CPageSimpleDB(formData);
    case kSaveData2FileIndex:
        return new CPageSaveData2File(formData);
    case kPaypalIndex:
        return new CPagePaypalStd(formData);
    case kExtensionModulesIndex:
        return new CPageExtensionModule(formData);
    case kThankYouIndex:
        return new CPageThankYou(formData);
    case kGenerateCodeIndex:
        return new CPageGenerateCodeEx(formData);
    case kTakeTheCodeIndex:
        return new CPageTakeTheCode(formData, installer);
    // Index 4, the drawing step, would end here too, but CreatePages fills that place itself and
    // never asks for it, so no null page gets into the list.
    default:
        break;
    }
    return nullptr;
}

namespace {
// What a file of some version holds at a page's place.
enum class ELegacyGroup {
    Own,              // the page's own group
    Skip,             // nothing
    DropPage,         // a page group of a page the program no longer has
    DropGenerateCode, // "PageGenerateCode", then a page group
    DropInstallPage,  // "install_page", then a page group
    DropInstallEx,    // "CPageInstallEx", then a page group
};

// By index, for modes 1 to 5.
ELegacyGroup LegacyGroupAt(int mode, int index)
{
    using enum ELegacyGroup;
    // Rows are page indexes and columns are mode - 1: in mode 3, index 18 finds kTable[18][2],
    // DropInstallEx. Mode 5 is Own throughout, mode 4 everywhere but at index 14. A page added to
    // the wizard needs its row at the same index; a row left out at the end would be zero-filled,
    // which means Own.
    static const ELegacyGroup kTable[CQuilletPageContainer::kPageCount][5] = {
        {Own, DropPage, Own, Own, Own},           // 0
        {Skip, Own, Own, Own, Own},               // 1
        {Skip, Own, Own, Own, Own},               // 2
        {Skip, Skip, Skip, Own, Own},             // 3
        {Skip, Skip, Skip, Own, Own},             // 4
        {Own, Own, Own, Own, Own},                // 5
        {Own, Own, Own, Own, Own},                // 6
        {Own, Own, Own, Own, Own},                // 7
        {Own, Own, Own, Own, Own},                // 8
        {Own, Own, Own, Own, Own},                // 9
        {Own, Own, Own, Own, Own},                // 10
        {Own, Own, Own, Own, Own},                // 11
        {Skip, DropPage, Skip, Own, Own},         // 12
        {Own, DropGenerateCode, Own, Own, Own},   // 13
        {Skip, DropInstallPage, Skip, Skip, Own}, // 14
        {Skip, Skip, Skip, Own, Own},             // 15
        {Own, Own, Own, Own, Own},                // 16
        {Own, Own, Own, Own, Own},                // 17
        {Own, Own, DropInstallEx, Own, Own},      // 18
    };
    if (index < 0 || index >= CQuilletPageContainer::kPageCount || mode < 1 || mode > 5)
        return Own;
    return kTable[index][mode - 1];
}

void DropOldGenerateCode(CEnhArchiver& ar)
{
    // The names and the order of the reads follow the old layout. Only this named object is
    // consumed here; the page group behind it is left to LoadLegacyPageState.
    const QString name = "PageGenerateCode";
    ar.StartLoadingObject(name, nullptr);
    qint32 generated = 0;
    ar.Load("codegenerated", generated);
    ar.EndLoadingObject(name);
}

void DropOldInstallPage(CEnhArchiver& ar)
{
    const QString name = "install_page";
    ar.StartLoadingObject(name, nullptr);
    QString text;
    qint32 state = 0;
    ar.Load("server", text);
    ar.Load("user", text);
    ar.Load("state", state);
    ar.EndLoadingObject(name);
}

void DropOldInstallEx(CEnhArchiver& ar)
{
    const QString fileVersion = ar.GetFileVersion();
    QString text;
    qint32 value = 0;
    ar.StartLoadingObject("CPageInstallEx", nullptr);
    ar.Load("MethodAutomatic", value);

    // This object and CInstallPageAutomatic are both nested in CPageInstallEx, which is therefore
    // ended last.
    ar.StartLoadingObject("CInstallPageManual", nullptr);
    ar.Load("CodeGenerated", value);
    ar.Load("Installed", value);
    ar.Load("OutputFolder", text);
    ar.Load("InstallURL", text);
    // Whether the next two values are read depends on the file version: for a 1.9 file
    // FormPagePath is loaded and ReadMePath is not.
    if (CEnhArchiver::IsNewerVersion("1.8", fileVersion))
        ar.Load("FormPagePath", text);
    if (CEnhArchiver::IsNewerVersion("1.10", fileVersion))
        ar.Load("ReadMePath", text);
    ar.EndLoadingObject("CInstallPageManual");

    ar.StartLoadingObject("CInstallPageAutomatic", nullptr);
    ar.Load("InstalledForm", value);
    ar.Load("LastInstallServer", text);
    ar.Load("LastInstallFolder", text);
    ar.EndLoadingObject("CInstallPageAutomatic");
    ar.EndLoadingObject("CPageInstallEx");
}
} // namespace

bool CQuilletPageContainer::LoadLegacyPageState(int mode, CAbstractArchiver* archiver, int index)
{
    const ELegacyGroup group = LegacyGroupAt(mode, index);
    if (group == ELegacyGroup::Own)
        return false;
    // The file holds nothing at this place, so a read here would take data that belongs to a later
    // page.
    if (group == ELegacyGroup::Skip)
        return true;
    CEnhArchiver ar(archiver);
    if (group == ELegacyGroup::DropGenerateCode)
        DropOldGenerateCode(ar);
    else if (group == ELegacyGroup::DropInstallPage)
        DropOldInstallPage(ar);
    else if (group == ELegacyGroup::DropInstallEx)
        DropOldInstallEx(ar);
    // Each of the Drop kinds ends with a page group, which the dummy page takes in and discards.
    // DropPage has no branch above because that group is all it has. The named objects come before
    // the page group, so the dummy has to load last.
    CPageDummy dummy;
    dummy.Load(archiver);
    return true;
}
