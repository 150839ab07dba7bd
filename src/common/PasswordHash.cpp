/*
 * Hashes passwords with libsodium and checks a typed one against what is stored. VerifyPassword
 * picks the comparison from the form of the stored text: empty, Argon2 or scrambled. The last
 * reports MatchNeedsRehash and stores nothing itself, so replacing the value is left to the
 * caller. Hashing that fails throws std::runtime_error.
 */
#include "PasswordHash.h"

#include "mdlSetPwd.h"

#include <sodium.h>
#include <stdexcept>
#include <utility>

namespace {
std::function<void()>& hashHook()
{
    static std::function<void()> hook;
    return hook;
}

void initSodium()
{
    // The static runs sodium_init once and keeps its outcome, so after a failure each later call
    // throws too.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}
}

void SetPasswordHashHook(std::function<void()> hook) { hashHook() = std::move(hook); }

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

QString HashPassword(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    if (hashHook())
        hashHook()();
    initSodium();
    const QByteArray pw = plain.toUtf8();
    // The result is a null-terminated ASCII string that carries its own salt and limits, so
    // verifying needs nothing stored beside it.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing the password");
    return QString::fromLatin1(out);
}

PasswordCheck VerifyPassword(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty() ? PasswordCheck::Match : PasswordCheck::Mismatch;
    if (IsPasswordHash(stored)) {
        initSodium();
        const QByteArray h = stored.toLatin1();
        const QByteArray pw = typed.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0
                   ? PasswordCheck::Match
                   : PasswordCheck::Mismatch;
    }
    // the old scrambled form, from an account set of the older program
    return SetPwd(typed, QStringLiteral("W")) == stored ? PasswordCheck::MatchNeedsRehash : PasswordCheck::Mismatch;
}
