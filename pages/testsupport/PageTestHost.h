#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "AbstractPage.h"
#include "WizSheetHandler.h"

class CAbstractDataStore;
class QLabel;
class QPushButton;

// The window the wizard pages stand on in tests, as the main window's wizard
// view holds them: a header with the page's title, the page area below it,
// and Back, Next (the default button), Finish and Cancel at the bottom. A
// CWizSheetHandler over the pages and the document drives the pages; the
// buttons call it as the user's clicks do. The host records every title the
// sequencer gives it and, as the step list does, is every page's event sink:
// each sequence change records the pages' enabled states read at that moment.
class CPageTestHost : public QDialog, public CWizsheetUIInterface, public CAbstractPageEventSink
{
    Q_OBJECT
public:
    struct STitle
    {
        unsigned icon = 0;
        QString title;
    };

    // The page area's place and size in the host.
    static constexpr int kPageLeft = 12;
    static constexpr int kPageTop = 44;
    static constexpr int kPageWidth = 560;
    static constexpr int kPageHeight = 320;

    // document is borrowed: the pages' data store.
    explicit CPageTestHost(CAbstractDataStore* document);
    ~CPageTestHost() override;

    // Pages are borrowed; added before Start.
    void AddPage(CAbstractPage* page);
    // Shows the host, creates the pages and shows the first enabled one.
    bool Start();
    CWizSheetHandler& GetSheetHandler() { return m_handler; }
    CRect GetPageArea() const;
    // Gives the page area another size (the host grows or shrinks around it)
    // and resizes the current page and the ones shown later to it.
    void SetPageSize(int width, int height);

    const QList<STitle>& Titles() const { return m_titles; }
    // GetPageEnabledStates at each sequence change.
    const QStringList& SequenceChanges() const { return m_sequenceChanges; }
    // The buttons the user pressed, by kind, in order.
    const QList<EButtonType>& PressedButtons() const { return m_pressed; }
    bool IsNextEnabled() const;
    bool IsBackEnabled() const;

    QWidget* GetUIHandle() override;
    void GetTopPosForPages(int* x, int* y) override;
    void DisableNextButton() override;
    void DisableBackButton() override;
    void EnableBackButton() override;
    void EnableNextButton() override;
    QPushButton* GetButton(EButtonType type) override;
    void UpdateTitle(unsigned iconBitmapId, const QString& title) override;

    void OnPageSequenceChange() override;

private:
    QPushButton* AddButton(const QString& text, EButtonType type);
    // Places the title and the buttons for the page area's size.
    void LayOut();

    CWizSheetHandler m_handler;
    QLabel* m_pTitle;
    QPushButton* m_pBack;
    QPushButton* m_pNext;
    QPushButton* m_pFinish;
    QPushButton* m_pCancel;
    QList<STitle> m_titles;
    QStringList m_sequenceChanges;
    QList<EButtonType> m_pressed;
    QSize m_pageSize{kPageWidth, kPageHeight};
};
