#pragma once

#include <QTabWidget>

#include <memory>
#include <vector>

#include <QString>

#include "CalcSheetPage.h"

class CCalcEditorHelper;
class CLocaleInfo;
class CFormElement;
class CGridCtrl;
class CSheetValueMaps;

// The numbers of one list-like element's items: a grid of "Item" and
// "Numeric Value" over the working copy's value map of the element.
class CPageElementValueMap : public CCalcSheetPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 6370;

    // element (null for the page that stands in when there is none) and state
    // are borrowed.
    CPageElementValueMap(CFormElement* element, CCalcEditorHelper* state, QWidget* parent = nullptr);
    ~CPageElementValueMap() override;

    CFormElement* GetElement() const { return m_pElement; }
    CGridCtrl* GetGrid() const { return m_pGrid.get(); }
    // Fills the grid from the element's items and the map.
    void OnSetActive() override;
    // Refuses, telling the owner, while a number is none as the form
    // writes numbers; else saves.
    bool OnKillActive() override;
    // The grid's numbers into the map when a cell was changed: the map then
    // holds the rows that have a number (an empty cell leaves its item
    // unmapped); a tab left as it was shown changes nothing.
    void Save();

protected:
    bool OnInitDialog() override;

private:
    void SetupHeader();
    bool CheckNumbers();
    const CLocaleInfo& Locale() const;

    // A number cell as it was shown, and the number it stood for.
    struct SShownCell
    {
        QString text;
        bool mapped = false;
        double value = 0.0;
    };

    CFormElement* m_pElement;
    CCalcEditorHelper* m_pState;
    std::unique_ptr<CGridCtrl> m_pGrid;
    std::vector<SShownCell> m_shown; // one per item row
};

// The tabs of the element pages, one per use of such an element in the
// formula; owns its pages.
class CSheetValueMaps : public QTabWidget
{
    Q_OBJECT
public:
    explicit CSheetValueMaps(CCalcEditorHelper* state, QWidget* parent = nullptr);
    ~CSheetValueMaps() override;

    // Replaces the pages by those of the working copy's formula; the number
    // of element pages.
    int Rebuild();
    int GetPageCount() const { return int(m_pages.size()); }
    CPageElementValueMap* GetPage(int index) const;
    CPageElementValueMap* GetActivePage() const;

private:
    void AddPage(CFormElement* element);

    CCalcEditorHelper* m_pState;
    std::vector<std::unique_ptr<CPageElementValueMap>> m_pages;
    CPageActivation* m_pActivation;
};

// "Value Maps": a text and the tabs of the element pages, hidden when the
// formula uses no list-like element.
class CPageValueMaps : public CCalcSheetPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 6369;

    explicit CPageValueMaps(CCalcEditorHelper* state, QWidget* parent = nullptr);
    ~CPageValueMaps() override;

    CSheetValueMaps* GetSheet() const { return m_pSheet.get(); }
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    CCalcEditorHelper* m_pState;
    std::unique_ptr<CSheetValueMaps> m_pSheet;
};
