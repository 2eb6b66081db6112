#pragma once

#include <QList>
#include <QString>

class CAbstractArchiver;
class CFormData;
class CQuilletPage;
class CSingleScriptInstaller;
class CVisualElementFactory;
class CWizSheetHandler;

// Owns the wizard pages of one project, in wizard order, and keeps their
// states in the project file as one object: "page_container" (version 2)
// with the number of pages as "count", then each page's state group in
// container order. Reading maps the groups of files from older versions onto
// the current pages (LoadLegacyPageState). Archive failures throw
// CArchiverExcepion out of Load and Save.
class CPageContainer
{
public:
    CPageContainer();
    CPageContainer(const CPageContainer&) = delete;
    CPageContainer& operator=(const CPageContainer&) = delete;
    virtual ~CPageContainer();

    // Makes the pages on the document's form data (the take-the-code page
    // also on its script installer); the base makes none. 1.
    virtual int CreatePages(CFormData* formData, CSingleScriptInstaller* installer);
    virtual int Load(CAbstractArchiver* archiver);
    virtual int Save(CAbstractArchiver* archiver);
    // Reads (or skips) the group at index for files of the legacy mode
    // (LegacyModeOf); false: the page at index reads its own group. The base
    // leaves every index to itself: true.
    virtual bool LoadLegacyPageState(int mode, CAbstractArchiver* archiver, int index);

    // Deletes every page with its window, in order.
    void DeletePages();
    // Hands the pages, in order, to the page sequencer.
    void AddPagesTo(CWizSheetHandler& sequencer) const;
    int GetPageCount() const { return int(m_pages.size()); }
    CQuilletPage* GetPage(int index) const { return m_pages.value(index); }

    // 1 older than 1.2, 2 older than 1.3, 3 older than 1.16, 4 older than
    // 1.20, 5 for current files.
    static int LegacyModeOf(const QString& fileVersion);

    static constexpr const char* kObjectName = "page_container";
    static constexpr int kObjectVersion = 2;

protected:
    // page becomes the container's.
    void AppendPage(CQuilletPage* page);

private:
    QList<CQuilletPage*> m_pages;
};

// The program's 19 step pages, and how files from older versions map onto
// them.
class CQuilletPageContainer : public CPageContainer
{
public:
    static constexpr int kPageCount = 19;
    static constexpr int kCreateFormIndex = 0;
    static constexpr int kParsedFormIndex = 1;
    static constexpr int kPageTemplateIndex = 2;
    static constexpr int kStyleEditorLookIndex = 3;
    static constexpr int kDrawFormIndex = 4;
    static constexpr int kEditElementsIndex = 5;
    static constexpr int kClassicLookIndex = 6;
    static constexpr int kValidationsIndex = 7;
    static constexpr int kProcessingOptionsIndex = 8;
    static constexpr int kFormMailIndex = 9;
    static constexpr int kAutoResponseIndex = 10;
    static constexpr int kConfirmDataIndex = 11;
    static constexpr int kSimpleDBIndex = 12;
    static constexpr int kSaveData2FileIndex = 13;
    static constexpr int kPaypalIndex = 14;
    static constexpr int kExtensionModulesIndex = 15;
    static constexpr int kThankYouIndex = 16;
    static constexpr int kGenerateCodeIndex = 17;
    static constexpr int kTakeTheCodeIndex = 18;

    CQuilletPageContainer();
    ~CQuilletPageContainer() override;

    int CreatePages(CFormData* formData, CSingleScriptInstaller* installer) override;
    bool LoadLegacyPageState(int mode, CAbstractArchiver* archiver, int index) override;

private:
    // Every step but the drawing step, which the container makes first.
    static CQuilletPage* CreatePage(int index, CFormData* formData, CSingleScriptInstaller* installer,
                                    CVisualElementFactory* factory);
};
