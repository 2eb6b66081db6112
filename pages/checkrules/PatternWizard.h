#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class CPatternWizData;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The buttons a wizard page offers while it is shown.
enum EPatternWizButtons : unsigned {
    PATTWIZB_BACK = 1,
    PATTWIZB_NEXT = 2,
    PATTWIZB_FINISH = 4,
};

class CPatternWizardSheet;

// A page of the pattern wizard over the wizard's shared data (borrowed).
// The controls are built with the page.
class CPatternWizPage : public QWidget
{
    Q_OBJECT
public:
    CPatternWizPage(int templateId, const QString& title, CPatternWizData* data);
    ~CPatternWizPage() override;

    QString GetTitle() const { return m_strTitle; }
    void SetSheet(CPatternWizardSheet* sheet) { m_pSheet = sheet; }
    // Entering: fills the controls from the data and sets the buttons.
    virtual void OnSetActive() = 0;
    // Leaving, Back or Next alike: false keeps the page.
    virtual bool OnKillActive() { return true; }

protected:
    void SetWizardButtons(unsigned buttons);

    CPatternWizData* m_pData;

private:
    QString m_strTitle;
    CPatternWizardSheet* m_pSheet = nullptr;
};

class CPatternWizPageSelectType : public CPatternWizPage
{
    Q_OBJECT
public:
    explicit CPatternWizPageSelectType(CPatternWizData* data);
    ~CPatternWizPageSelectType() override;

    void OnSetActive() override;
    bool OnKillActive() override;

private:
    QRadioButton* m_pAllow;
    QRadioButton* m_pDisallow;
};

class CPattWizPageCharacters : public CPatternWizPage
{
    Q_OBJECT
public:
    static constexpr const char* kNoCharactersText = "No characters selected !";
    static constexpr const char* kNothingSelectedText = "No characters or character ranges are selected.";

    explicit CPattWizPageCharacters(CPatternWizData* data);
    ~CPattWizPageCharacters() override;

    void OnSetActive() override;
    bool OnKillActive() override;

private:
    void OnCheckCharacters();
    void UpdateFromToButton();
    void UpdateRemoveButton();
    void OnAddFromTo();
    void OnAddPredefined();
    void OnRemove();
    // Appends the range unless one with exactly that text is there.
    void AddRange(const QString& range);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QCheckBox* m_pAllCharacters;
    QLineEdit* m_pCharacters;
    QLineEdit* m_pFrom;
    QLineEdit* m_pTo;
    QPushButton* m_pAddFromTo;
    QComboBox* m_pPredefined;
    QPushButton* m_pAddPredefined;
    QListWidget* m_pRanges;
    QPushButton* m_pRemove;
};

class CPattWizPageSummary : public CPatternWizPage
{
    Q_OBJECT
public:
    explicit CPattWizPageSummary(CPatternWizData* data);
    ~CPattWizPageSummary() override;

    void OnSetActive() override;

private:
    QPlainTextEdit* m_pSummary;
    QLineEdit* m_pRegExp;
};

// The property sheet in wizard mode: the pages stacked, Back, Next, Finish
// and Cancel below them. Leaving a page in either direction asks it first.
// Finish ends the dialog with Accepted.
class CPatternWizardSheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Make Pattern Wizard";

    explicit CPatternWizardSheet(QWidget* parent = nullptr);
    ~CPatternWizardSheet() override;

    // Pages (owned) in order; before the first show.
    void AddPage(CPatternWizPage* page);
    void SetWizardButtons(unsigned buttons);
    int GetActiveIndex() const;
    CPatternWizPage* GetActivePage() const;

    void setVisible(bool visible) override;

private:
    void OnBack();
    void OnNext();
    void SetActivePage(int index);
    // Moves by step when the shown page lets itself be left.
    void Move(int step);

    QList<CPatternWizPage*> m_pages;
    QStackedWidget* m_pStack;
    QPushButton* m_pBack;
    QPushButton* m_pNext;
    QPushButton* m_pFinish;
    QPushButton* m_pCancel;
};

// Runs the wizard from pattern (read when it has the wizard's form); on
// Finish pattern becomes the built expression and the result is true.
bool RunPatternWizard(QString& pattern);
