#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The font dialog of the property boxes: the face (any installed font or a
// typed name), the size as CSS text ("12pt", "9px", "1.2em", "small"), and
// bold, italic and underline. SetFontData fills it; after IDOK from DoModal
// GetFontData gives what the user accepted, else what was set.
class CDlgSelectFont : public QDialog
{
    Q_OBJECT
public:
    enum {
        IDD = 3000,
        IDC_SELFONT_FACE = 3001,
        IDC_SELFONT_SIZE = 3002,
        IDC_SELFONT_BOLD = 3003,
        IDC_SELFONT_ITALIC = 3004,
        IDC_SELFONT_UNDERLINE = 3005,
    };

    explicit CDlgSelectFont(QWidget* parent = nullptr);
    ~CDlgSelectFont() override;

    void SetFontData(const QString& face, const QString& size, int bold, int italic, int underline);
    // Fills all five values; flags are 1 or 0.
    void GetFontData(QString& face, QString& size, int& bold, int& italic, int& underline) const;
    // IDOK when the user accepted, else IDCANCEL.
    int DoModal();

    void accept() override;

private:
    void ShowData();

    QComboBox* m_pFace = nullptr;
    QComboBox* m_pSize = nullptr;
    QCheckBox* m_pBold = nullptr;
    QCheckBox* m_pItalic = nullptr;
    QCheckBox* m_pUnderline = nullptr;

    QString m_strFace;
    QString m_strSize;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
};
