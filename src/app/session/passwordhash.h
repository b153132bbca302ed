#pragma once
#include <QString>

// Passwords of `userlist` are kept as salted argon2id hashes of the
// trimmed, upper-cased password, so letter case and surrounding blanks
// never matter and no password is stored in clear. Nothing is cut: a
// password of any length counts whole.
namespace orv::app::PasswordHash {

// The text a password is hashed as: blanks trimmed, upper case.
QString normalised(const QString &password);
// A salted hash of normalised(password); empty when hashing failed.
// Work factors: the settings "login/pwhash_opslimit" and
// "login/pwhash_memlimit" (bytes), never below libsodium's interactive
// limits.
QString hash(const QString &password);
// A salted hash of `password` exactly as given (no trimming or upper-casing).
QString hashExact(const QString &password);
// True when `stored` is a hash of normalised(password).
bool verify(const QString &stored, const QString &password);
// True when `stored` is a hash of `password` exactly as given (no trimming or upper-casing).
bool verifyExact(const QString &stored, const QString &password);
// Whether `stored` has the form of a hash this program makes.
bool isHash(const QString &stored);

// Tests only: hashes made from now on use these work factors, below the
// floor, so that a test saving many users stays fast. 0 and 0 return to the
// settings. The program never calls it.
void setTestWorkFactors(unsigned long long opsLimit, size_t memLimit);

} // namespace orv::app::PasswordHash
