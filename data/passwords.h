#pragma once

#include <QString>

// Login passwords are kept only as slow, salted hashes (Argon2id), each with its salt and work
// factor inside the stored text, so a copied database file gives no password away. A password
// counts without the blanks around it, as the login has always read it.
namespace passwords {

// The stored form of 'password'; empty when the hash could not be made (out of memory).
QString hash(const QString &password);
// Whether 'password' is the one 'stored' was made from, in constant time.
bool verify(const QString &password, const QString &stored);
// Whether 'stored' is a hash of ours rather than a password kept in clear by an older version.
bool isHash(const QString &stored);

} // namespace passwords
