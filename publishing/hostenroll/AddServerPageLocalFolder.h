#pragma once

#include <utility>

#include "AddServerPage.h"

class QLineEdit;
class QPlainTextEdit;

// The publish folder of a server that is reached by copying into a local or
// network folder, with its test.
class CAddServerPageLocalFolder : public CAddServerPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1553;

    explicit CAddServerPageLocalFolder(CServerProfile* profile);
    ~CAddServerPageLocalFolder() override;

    void Load(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    bool TestFolder(bool silent);

protected:
    bool OnInitDialog() override;

private:
    void ShowInstructions();
    void OnBrowse();

    // The web address and the folder of the last passed test, kept apart
    // so that no other pair can run together into the same text.
    std::pair<QString, QString> m_lastTested;
    QPlainTextEdit* m_pInstructions = nullptr;
    QLineEdit* m_pFolder = nullptr;
};
