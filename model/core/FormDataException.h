#pragma once

// The one exception type of the document model. Created with new and thrown
// as a pointer; the handler reads the code and deletes it.
class CFormDataException
{
public:
    enum EError {
        eNameNotUnique = 1,    // an added element's name is already in the form
        eNewerFileVersion = 4, // a model file written by a newer program
        eWrongFileType = 5,    // a model file of another type
    };

    explicit CFormDataException(EError code);
    CFormDataException(const CFormDataException& other) = default;
    CFormDataException& operator=(const CFormDataException& other) = default;
    virtual ~CFormDataException();

    EError GetError() const { return m_eError; }

private:
    EError m_eError;
};
