#include "app/session/passwordhash.h"

#include "app/base/programsettings.h"
#include "app/text/trimspaces.h"

#include <sodium.h>

#include <algorithm>

namespace orv::app::PasswordHash {

namespace {
unsigned long long g_testOps = 0;
size_t g_testMem = 0;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

unsigned long long opsLimit()
{
    if (g_testOps > 0)
        return g_testOps;
    return std::max<unsigned long long>(
        ProgramSettings::value(QStringLiteral("login/pwhash_opslimit")).toULongLong(),
        crypto_pwhash_OPSLIMIT_INTERACTIVE);
}

size_t memLimit()
{
    if (g_testMem > 0)
        return g_testMem;
    return std::max<size_t>(ProgramSettings::value(QStringLiteral("login/pwhash_memlimit")).toULongLong(),
                            crypto_pwhash_MEMLIMIT_INTERACTIVE);
}
} // namespace

QString normalised(const QString &password) { return trimSpaces(password).toUpper(); }

QString hashExact(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()), opsLimit(),
                          memLimit())
        != 0)
        return {};
    return QString::fromLatin1(out);
}

QString hash(const QString &password) { return hashExact(normalised(password)); }

bool verifyExact(const QString &stored, const QString &password)
{
    const QByteArray h = trimSpaces(stored).toLatin1();
    if (!sodiumReady() || h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), plain.constData(), static_cast<unsigned long long>(plain.size()))
        == 0;
}

bool verify(const QString &stored, const QString &password) { return verifyExact(stored, normalised(password)); }

bool isHash(const QString &stored) { return trimSpaces(stored).startsWith(QLatin1String("$argon2id$")); }

void setTestWorkFactors(unsigned long long ops, size_t mem)
{
    g_testOps = ops;
    g_testMem = mem;
}

} // namespace orv::app::PasswordHash
