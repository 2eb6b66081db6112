#pragma once

#include <QStringList>

#include <functional>
#include <memory>

#include "FormStyleFile.h"
#include "QuilletPage.h"

class CExpanderControl;
class CFormData;
class CFormStyle;
class CGlobalStyleEditor;
class CToolButton;
class IPreviewElementFactory;
class QLabel;

// The "Look and Feel" step of forms drawn on the canvas: one style section
// per element kind with a live preview, the style-file commands and the
// custom CSS. The sections reach the document's per-kind styles when the page
// is stored; leaving it gives every element its look from them.
class CPageLookNFeel2 : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7830;

    enum EControlId : unsigned {
        IDC_BUTTON_LOAD_STYLE = 7648,
        IDC_BUTTON_SAVE_STYLE = 7655,
        IDC_BUTTON_CUSTOM_CSS = 7657,
        IDC_STATIC_PLACE = 7831,
    };

    // formData and factory are borrowed; factory draws the sections' previews.
    CPageLookNFeel2(CFormData* formData, IPreviewElementFactory* factory, QWidget* parent = nullptr);
    ~CPageLookNFeel2() override;

    // Run each time the step has stored its look in the document: measures
    // the text places the look left stale as the canvas draws them, so that
    // a preview, a generation or a save that follows without the drawing
    // step puts every text where the canvas draws it.
    void SetTextPlaceMeasurer(std::function<void()> measure) { m_measureTextPlaces = std::move(measure); }

    // Writes the per-kind styles; on failure an error box unless silent.
    bool SaveToFile(const QString& path, bool silent);

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    CExpanderControl* GetPanelHost() const { return m_pHost.get(); }
    // Null until the window is made.
    CGlobalStyleEditor* GetStyleEditor() const { return m_pEditor.get(); }

protected:
    bool OnInitDialog() override;

private:
    SFormStyleFileSteps StyleFileSteps();
    void CustomCssCommand();
    // The per-kind styles as the project file holds them, by kind.
    QStringList StylesText() const;

    QLabel* m_pPlace = nullptr;
    CToolButton* m_pLoadButton = nullptr;
    CToolButton* m_pSaveButton = nullptr;
    CToolButton* m_pCssButton = nullptr;
    CFormData* m_pFormData;
    CFormStyle* m_pFormStyle;
    IPreviewElementFactory* m_pFactory;
    std::unique_ptr<CExpanderControl> m_pHost;
    std::unique_ptr<CGlobalStyleEditor> m_pEditor;
    // The styles when the step was last loaded or stored, by kind: the old
    // form style follows a kind's style only once that changed.
    QStringList m_stylesShown;
    std::function<void()> m_measureTextPlaces;
};
