/*
 * Implements the hash index that finds tree nodes by key, and the helpers that turn database
 * values into node keys and image numbers. Look-ups, insertions and removals share one linear
 * probe, which relies on a power-of-two slot count and on free slots remaining. The index points
 * to nodes it does not own, so they must outlive their entries.
 */
#include "NavNodes.h"

#include "common/mdlFunction.h"

#include <charconv>
#include <functional>
#include <string_view>

size_t NavIndex::keyHash(const QString& key)
{
    return std::hash<std::u16string_view>{}(
        std::u16string_view(reinterpret_cast<const char16_t*>(key.utf16()), size_t(key.size())));
}

// Needs a non-empty table with a free slot, or the probe would never end; callers check m_size or
// reserve first.
size_t NavIndex::find(const QString& key, size_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (!s.node || (s.hash == hash && s.node->key == key))
            return i;
    }
}

NavNode* NavIndex::value(const QString& key) const
{
    if (m_size == 0)
        return nullptr;
    return m_slots[find(key, keyHash(key))].node;
}

void NavIndex::grow(size_t count)
{
    std::vector<Slot> old(count);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (!s.node)
            continue;
        // Stored hashes are reused, and no keys are compared because the old entries are already
        // distinct.
        size_t i = s.hash & mask;
        while (m_slots[i].node)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

void NavIndex::reserve(qsizetype n)
{
    // at most half the slots taken: a look-up rarely goes past its first slots
    size_t count = 16;
    // Eight nodes fit in 16 slots; a ninth makes the table 32.
    while (count < size_t(n) * 2)
        count *= 2;
    if (count > m_slots.size())
        grow(count);
}

bool NavIndex::insert(NavNode* node)
{
    return insertNew(node->key, [node] { return node; }) != nullptr;
}

void NavIndex::put(NavNode* node)
{
    reserve(m_size + 1);
    const size_t hash = keyHash(node->key);
    Slot& s = m_slots[find(node->key, hash)];
    if (!s.node)
        ++m_size;
    s = {hash, node};
}

void NavIndex::remove(const QString& key)
{
    if (m_size == 0)
        return;
    const size_t mask = m_slots.size() - 1;
    size_t i = find(key, keyHash(key));
    if (!m_slots[i].node)
        return;
    --m_size;
    // the entries after it that would no longer be found move back into the gap
    for (size_t j = (i + 1) & mask; m_slots[j].node; j = (j + 1) & mask) {
        const size_t home = m_slots[j].hash & mask;
        // True when home lies cyclically after the gap i and up to j, so the entry stays
        // reachable. With 16 slots, gap 15 and j = 1, home 0 stays but home 15 moves back.
        const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!between) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = {};
}

std::optional<qint64> WholeNumber(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return v.toLongLong();   // the usual case, read without a text
    default: break;
    }
    // Other types go through their text, so " 012 " gives 12 and "2.5" gives nullopt.
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString NumberKey(qint64 n, QChar kind)
{
    // The longest qint64 takes 20 characters with its sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    QString key(qsizetype(end - digits) + 1, Qt::Uninitialized);
    QChar* out = key.data();
    for (const char* c = digits; c != end; ++c)
        *out++ = QLatin1Char(*c);
    *out = kind;
    return key;
}

int EmployeeNodeImage(const QVariant& sex) { return NullToEmpty(sex).toString() == QStringLiteral("男") ? 1 : 49; }

int AssetStateImage(const QVariant& state)
{
    // Null or unreadable states become -1 and so fall to the default, 0.
    switch (WholeNumber(state).value_or(-1)) {
    case 0:
    case 3: return 2;
    case 1:
    case 4: return 10;
    case 2:
    case 5: return 11;
    default: return 0;
    }
}

