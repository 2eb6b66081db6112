#pragma once

class CInstallRecordArrayEx;
class CInstallRecordEx;
class QComboBox;

// The list of a form's installations in the windows that show them.
class CFormMaintUtil
{
public:
    // One entry per record: its form URL as text, the record (borrowed from
    // the array) as item data. The list is emptied first.
    static void FillInstallList(QComboBox* combo, CInstallRecordArrayEx* records);
    // The record of an entry filled so; null for an index without one.
    static CInstallRecordEx* GetInstallRecord(QComboBox* combo, int index);
};
