/*
 * Drives the look step's font controls with simulated mouse and key events, then reads the form's
 * style to see whether the typed size arrived. The steps depend on one another: the right font box
 * is found first, then its own font is switched on, the unit chosen and the size typed. The first
 * step that fails ends the run with a text saying why.
 */
#include "LookStepInput.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "ElementStyleEditor.h"
#include "FontStyleBox.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "PageLookNFeel2.h"
#include "StyleEditorFacade.h"
#include "TextKindStyles.h"
#include "lookbenchids.h"

QString BvnTypeFontSize(CPageLookNFeel2* look, CFormData& data, CFormStyle2::EElement kind, const char* size)
{
    auto* texts = dynamic_cast<CGenericTextStyle*>(data.GetFormStyle2()->GetElementStyle(kind));
    if (!look || !look->GetStyleEditor() || !texts)
        return QStringLiteral("no look step or no style of that kind");
    CFontStyleBox* box = nullptr;
    // Boxes are matched by the identity of the font object they edit, not by title or position. If
    // several edit the same font, the last one found is used.
    for (CElementStyleEditor* section : look->GetStyleEditor()->GetEditors())
        for (CSubStyleBox* each : section->GetBoxes())
            if (auto* font = dynamic_cast<CFontStyleBox*>(each); font && font->GetFont() == texts->GetFont())
                box = font;
    if (!box)
        return QStringLiteral("no font box of that kind");
    auto* customize = box->findChild<QAbstractButton*>(QString::number(lookbench::IDC_RADIO_CUSTOMIZE));
    if (!customize)
        return QStringLiteral("no \"Customize\"");
    // Clicked near the left edge, where the indicator sits, since the middle of a wide button may
    // lie beyond its caption.
    if (!customize->isChecked())
        QTest::mouseClick(customize, Qt::LeftButton, {}, QPoint(6, customize->height() / 2));
    if (!customize->isChecked())
        return QStringLiteral("\"Customize\" not checked by its click");
    auto* units = box->findChild<QAbstractButton*>(QString::number(lookbench::IDC_RADIO_SIZE_UNITS));
    if (units && units->isEnabled() && !units->isChecked())
        QTest::mouseClick(units, Qt::LeftButton, {}, QPoint(6, units->height() / 2));
    auto* edit = box->findChild<QLineEdit*>(QString::number(lookbench::IDC_EDIT_FONT_SIZE));
    if (!edit || !edit->isEnabled())
        return QStringLiteral("no font size to type in");
    // Selecting all and deleting first keeps the old size from mixing with the new: typing 14 into
    // a field holding 12 must not give 1214.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, size);
    // Compared as text with what the style now holds, so size has to be written exactly as the
    // style stores it.
    return texts->GetFont()->GetFontSize() == QLatin1String(size)
               ? QString()
               : QStringLiteral("the size is %1").arg(texts->GetFont()->GetFontSize());
}
