/*
 * Ties combo box entries to installation records through bare pointers kept as item data, so a
 * combo must be filled again after its array replaces or deletes a record, before any entry is
 * looked up.
 */
#include "FormMaintUtil.h"

#include <QComboBox>
#include <QVariant>

#include "InstallRecord.h"

void CFormMaintUtil::FillInstallList(QComboBox* combo, CInstallRecordArrayEx* records)
{
    if (!combo)
        return;
    combo->clear();
    if (!records)
        return;
    for (int i = 0; i < records->GetSize(); ++i) {
        CInstallRecordEx* record = records->GetAt(i);
        combo->addItem(record->GetFormURL(), QVariant::fromValue(static_cast<void*>(record)));
    }
}

CInstallRecordEx* CFormMaintUtil::GetInstallRecord(QComboBox* combo, int index)
{
    if (!combo || index < 0 || index >= combo->count())
        return nullptr;
    return static_cast<CInstallRecordEx*>(combo->itemData(index).value<void*>());
}
