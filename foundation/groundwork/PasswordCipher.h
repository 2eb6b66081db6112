#pragma once

#include <QByteArray>
#include <QString>

// Passwords kept at rest: Blowfish in ECB mode over the UTF-8 bytes of the
// text, padded with one to eight zero bytes, written as upper-case hex (16
// digits per block). The fixed key of EncryptText and DecryptText is the
// application setting "PasswordCipherKey", written at install time; without
// it both fail. Nothing here is logged or shown.

// 1 and out set to the cipher text; 0 (out untouched) for an empty text or
// when the key setting is missing.
int EncryptText(const QString& text, QString& out);
// 1 and out set to the plain text; 0 (out untouched) for an empty text, a
// text that is not whole blocks of hex digits, or a missing key setting.
int DecryptText(const QString& hex, QString& out);

// The same with the caller's key (used as its UTF-8 bytes).
int EncryptWithKey(const QString& text, const QString& key, QString& out);
int DecryptWithKey(const QString& hex, const QString& key, QString& out);

// The fixed key as 8-bit text; empty when the setting is missing.
QByteArray MakeEncryptionKey();

// Like DecryptWithKey, but the hex text is trimmed of white space first and
// the plain bytes come back whole as a new array (delete[] by the caller),
// length being their number. bytes and length are untouched on failure.
int DecryptToBytes(const QString& hex, const QString& key, char*& bytes, int& length);

// Upper-case hex, two digits per byte.
QString BytesToHex(const QByteArray& bytes);
// Both letter cases are read; false (bytes untouched) for an odd length or a
// character that is not a hex digit.
bool HexToBytes(const QString& hex, QByteArray& bytes);
