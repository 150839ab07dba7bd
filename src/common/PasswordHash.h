// User passwords are stored as Argon2id hashes. An empty or Null stored value
// is the empty password; a value in the old scrambled form still logs in once
// and is then replaced by a hash.
#pragma once
#include <QString>
#include <functional>

enum class PasswordCheck { Mismatch, Match, MatchNeedsRehash };

// the stored form of a password: "" for the empty password, else an Argon2id hash
QString HashPassword(const QString& plain);
PasswordCheck VerifyPassword(const QString& stored, const QString& typed);
bool IsPasswordHash(const QString& stored);

// tests: called before each password is hashed (an empty one is not); it may
// throw to stand for a hash that failed. An empty function removes it.
void SetPasswordHashHook(std::function<void()> hook);
