#pragma once

#include <QString>

#include "QletHyperLink.h"

// A link that opens the maker's solution search with an error text as the
// query. The text travels in the address only when the user clicks.
class CSolutionSearchLink : public CQletHyperLink
{
    Q_OBJECT
public:
    static constexpr const char* kText = "Click here for solutions";
    static constexpr const char* kTooltip = "Search Brevanto Forms Knowledgebase for solutions";
    static constexpr const char* kSearchPath = "/forms/troubleshoot/checksol.php";
    // A link reading kText, without an address; hidden while no web site is
    // configured.
    explicit CSolutionSearchLink(QWidget* parent = nullptr);
    ~CSolutionSearchLink() override;

    // Points the link at the solution search for text and shows it; an empty
    // text changes nothing.
    void SetError(const QString& text);

    // The solution-search request for text: the maker's site, kSearchPath,
    // "?" and "err=" with the URL-encoded text (blanks as "+"). Empty when no
    // web site is configured.
    static QString MakeSearchAddress(const QString& text);
    // Opens that request; without a web site nothing happens (false).
    static bool OpenSearch(const QString& text);
};

// A message box for an error, with "Search for Solutions" beside OK.
class CXErrorMessageBox
{
public:
    static constexpr const char* kCaption = "Brevanto Forms: Error";

    CXErrorMessageBox();
    virtual ~CXErrorMessageBox();

    // Shows text; "Search for Solutions" opens the solution search for it.
    // Without a web site the box has OK only. The flag is not used.
    static void ShowErrorMessage(const QString& text, bool unused = false);
};
