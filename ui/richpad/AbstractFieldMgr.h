#pragma once

class CDlgHTMLEditor;
class QComboBox;

// What a page that opens the HTML editor gives it: the fields that can be
// inserted into the text. The editor calls FillFields once while it opens
// and InsertField each time Insert Field is pressed; it keeps nothing of the
// page.
class CAbstractFieldMgr
{
public:
    virtual ~CAbstractFieldMgr() = default;

    // Fills fields with the page's insertable fields; 1.
    virtual int FillFields(QComboBox* fields) = 0;
    // Inserts the text of the field chosen in fields through the editor's
    // InsertString or InsertStringEnsureOnce.
    virtual void InsertField(CDlgHTMLEditor* editor, QComboBox* fields) = 0;
};
