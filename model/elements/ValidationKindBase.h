#pragma once

#include <QString>
#include <QtGlobal>

#include "EnhArchiver.h"
#include "Validation.h"

// Shared shapes of the rule kinds whose parameters are one value or a named
// box with its value. Kind is the concrete rule (it derives from the shape): it
// names its object with GetClassNameW(), and copying succeeds only into a rule
// of the same Kind.

namespace ValidationParam {
// Whole numbers are stored as 32-bit numbers, fractions with six decimals.
inline void Save(CEnhArchiver& ar, const QString& key, int value)
{
    ar.Save(key, static_cast<qint32>(value));
}
inline void Save(CEnhArchiver& ar, const QString& key, double value)
{
    ar.SaveDouble(key, value);
}
inline void Save(CEnhArchiver& ar, const QString& key, const QString& value)
{
    ar.Save(key, value);
}
inline void Load(CEnhArchiver& ar, const QString& key, int& value)
{
    qint32 stored = 0;
    ar.Load(key, stored);
    value = stored;
}
inline void Load(CEnhArchiver& ar, const QString& key, double& value)
{
    ar.LoadDouble(key, value);
}
inline void Load(CEnhArchiver& ar, const QString& key, QString& value)
{
    ar.Load(key, value);
}
} // namespace ValidationParam

// One parameter (int, double or QString) under one key in the kind's object
// (version 1). The object holds the "validation" object before the key or,
// for the kinds first written that way, is followed by it.
template <class Kind, class T> class CValidationWithValue : public CValidation
{
public:
    enum EBasePlace { eBaseInside, eBaseAfter };

    int Save(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject(ObjectName(), 1);
        if (m_eBasePlace == eBaseInside)
            CValidation::Save(archiver);
        ValidationParam::Save(ar, m_strKey, m_value);
        ar.EndSavingObject(ObjectName());
        return m_eBasePlace == eBaseInside ? 1 : CValidation::Save(archiver);
    }

    int Load(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        int version = 0;
        ar.StartLoadingObject(ObjectName(), &version);
        if (m_eBasePlace == eBaseInside)
            CValidation::Load(archiver);
        ValidationParam::Load(ar, m_strKey, m_value);
        ar.EndLoadingObject(ObjectName());
        return m_eBasePlace == eBaseInside ? 1 : CValidation::Load(archiver);
    }

    int CopyTo(CValidation* target) override
    {
        auto* other = dynamic_cast<Kind*>(target);
        if (!other)
            return 0;
        other->m_value = m_value;
        return CValidation::CopyTo(target);
    }

protected:
    CValidationWithValue(const QString& key, T initial, EBasePlace basePlace = eBaseInside)
        : m_value(initial), m_strKey(key), m_eBasePlace(basePlace)
    {
    }

    // Assigns; a changed value empties the message.
    void ChangeValue(const T& value)
    {
        if (value != m_value) {
            m_value = value;
            EmptyErrorString();
        }
    }

    T m_value;

private:
    QString ObjectName() const { return static_cast<const Kind*>(this)->GetClassNameW(); }

    QString m_strKey;
    EBasePlace m_eBasePlace;
};

// A number the value is compared with (under "value").
template <class Kind> class CValidationCompareValue : public CValidationWithValue<Kind, double>
{
public:
    // Clears when the number changes: the message shows every digit.
    void SetCompareValue(double value)
    {
        if (value != this->m_value)
            this->EmptyErrorString();
        this->m_value = value;
    }
    double GetCompareValue() const { return this->m_value; }

protected:
    CValidationCompareValue() : CValidationWithValue<Kind, double>(QStringLiteral("value"), 0.0) {}
};

// A check box or radio button the rule names, and its value, under two keys
// after the "validation" object in the kind's object (version 1). Check box
// rules have a stored value only in documents from 1.1 on.
template <class Kind> class CValidationNamedItem : public CValidation
{
public:
    enum EValueFrom { eValueAlways, eValueSince11 };

    int Save(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject(ObjectName(), 1);
        CValidation::Save(archiver);
        ar.Save(m_strNameKey, m_strName);
        ar.Save(m_strValueKey, m_strValue);
        ar.EndSavingObject(ObjectName());
        return 1;
    }

    int Load(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        int version = 0;
        ar.StartLoadingObject(ObjectName(), &version);
        CValidation::Load(archiver);
        ar.Load(m_strNameKey, m_strName);
        if (m_eValueFrom == eValueAlways ||
            CEnhArchiver::IsNewerVersion(QStringLiteral("1.1"), archiver->GetFileVersion()))
            ar.Load(m_strValueKey, m_strValue);
        ar.EndLoadingObject(ObjectName());
        return 1;
    }

    int CopyTo(CValidation* target) override
    {
        auto* other = dynamic_cast<Kind*>(target);
        if (!other)
            return 0;
        other->m_strName = m_strName;
        other->m_strValue = m_strValue;
        return CValidation::CopyTo(target);
    }

protected:
    CValidationNamedItem(const QString& nameKey, const QString& valueKey, EValueFrom valueFrom)
        : m_strNameKey(nameKey), m_strValueKey(valueKey), m_eValueFrom(valueFrom)
    {
    }

    // Assign; a changed name or value empties the message.
    void ChangeName(const QString& name)
    {
        if (name != m_strName) {
            m_strName = name;
            EmptyErrorString();
        }
    }
    void ChangeValue(const QString& value)
    {
        if (value != m_strValue) {
            m_strValue = value;
            EmptyErrorString();
        }
    }

    QString m_strName;
    QString m_strValue;

private:
    QString ObjectName() const { return static_cast<const Kind*>(this)->GetClassNameW(); }

    QString m_strNameKey;
    QString m_strValueKey;
    EValueFrom m_eValueFrom;
};
