#pragma once

#include <QWidget>

class CCustomClientSideCode;
class CCustomXHTMLCode;
class CXMultiLineEdit;

// A page of the custom code sheet: it loads its texts when it is first shown
// and stores them on OK only when it was shown.
class CCustomCodePage : public QWidget
{
    Q_OBJECT
public:
    CCustomCodePage(int templateId, CCustomClientSideCode* code);
    ~CCustomCodePage() override;

    bool WasShown() const { return m_bInitialised; }
    // Stores the texts when the page was shown.
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;
    // Builds the controls and loads the texts.
    virtual void OnInitDialog() = 0;
    virtual void Store() = 0;
    // A multi-line box without the flat border, named by id.
    CXMultiLineEdit* MakeEdit(int id);

    CCustomClientSideCode* m_pCode;

private:
    bool m_bInitialised = false;
};

// The XHTML of all pages or of the form page only: head tags, header and
// footer.
class CCustomHTMLCodePage : public CCustomCodePage
{
    Q_OBJECT
public:
    static constexpr int IDD = 1332;
    CCustomHTMLCodePage(CCustomClientSideCode* code, bool formPageOnly);
    ~CCustomHTMLCodePage() override;

protected:
    void OnInitDialog() override;
    void Store() override;

private:
    bool m_bFormPageOnly;
    CCustomXHTMLCode* m_pPart = nullptr;
    CXMultiLineEdit* m_pHeadTags = nullptr;
    CXMultiLineEdit* m_pHeader = nullptr;
    CXMultiLineEdit* m_pFooter = nullptr;
};

class CCustomCSSCodePage : public CCustomCodePage
{
    Q_OBJECT
public:
    static constexpr int IDD = 1333;
    explicit CCustomCSSCodePage(CCustomClientSideCode* code);
    ~CCustomCSSCodePage() override;

protected:
    void OnInitDialog() override;
    void Store() override;

private:
    CXMultiLineEdit* m_pCSS = nullptr;
};

class CCustomJSCodePage : public CCustomCodePage
{
    Q_OBJECT
public:
    static constexpr int IDD = 1337;
    explicit CCustomJSCodePage(CCustomClientSideCode* code);
    ~CCustomJSCodePage() override;

protected:
    void OnInitDialog() override;
    void Store() override;
    // The address-less link's click opens its help page.
    void customEvent(QEvent* event) override;

private:
    CXMultiLineEdit* m_pJS = nullptr;
};
