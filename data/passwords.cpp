#include "passwords.h"

#include <sodium.h>

namespace passwords {
namespace {

bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QByteArray plain(const QString &password) {
    return password.trimmed().toUtf8();
}

} // namespace

// Interactive limits: about a tenth of a second per login on an office computer, while
// every guess costs an attacker the same time and 64 MB.
QString hash(const QString &password) {
    if (!ready())
        return {};
    const QByteArray text = plain(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), static_cast<unsigned long long>(text.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verify(const QString &password, const QString &stored) {
    if (!ready() || !isHash(stored))
        return false;
    const QByteArray text = plain(password);
    const QByteArray expected = stored.toLatin1();
    return crypto_pwhash_str_verify(expected.constData(), text.constData(),
                                    static_cast<unsigned long long>(text.size())) == 0;
}

bool isHash(const QString &stored) {
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

} // namespace passwords
