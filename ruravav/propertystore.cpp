/*
 * Keeps a property set as an ordered list of name/value pairs, plus a hash from case-folded name
 * to list position. Every lookup goes through the hash, and a removal that shifts positions
 * rebuilds it. read converts a stored value to the type of the default it is given. write removes
 * the entry when the value equals that default.
 */
#include "propertystore.h"

#include <QImage>
#include <algorithm>
#include <limits>

namespace ruravav {

int PropertyStore::indexOf(const QString &name) const {
    return m_index.value(name.toCaseFolded(), -1);
}

void PropertyStore::reindex() {
    m_index.clear();
    for (int i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].first.toCaseFolded(), i);
}

// Types must match, so int 1 and short 1 differ; images compare by QImage equality.
bool PropertyStore::sameValue(const QVariant &a, const QVariant &b) {
    if (a.typeId() == QMetaType::QImage || b.typeId() == QMetaType::QImage)
        return a.typeId() == b.typeId() && a.value<QImage>() == b.value<QImage>();
    return a.typeId() == b.typeId() && a == b;
}

// Compares in order and with case in names, unlike lookups.
bool PropertyStore::operator==(const PropertyStore &other) const {
    return std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(),
                      other.m_entries.end(), [](const auto &a, const auto &b) {
                          return a.first == b.first && sameValue(a.second, b.second);
                      });
}

QVariant PropertyStore::read(const QString &name, const QVariant &defaultValue) const {
    const int i = indexOf(name);
    if (i < 0)
        return defaultValue;
    QVariant value = m_entries[i].second;
    if (value.typeId() == defaultValue.typeId())
        return value;
    // A stored number read as a 16-bit value must fit; anything that does not convert to
    // the type asked for reads as the default.
    if (defaultValue.typeId() == QMetaType::Short) {
        bool ok = false;
        const int number = value.toInt(&ok);
        const bool fits = number >= std::numeric_limits<short>::min() &&
                          number <= std::numeric_limits<short>::max();
        return ok && fits ? QVariant::fromValue(short(number)) : defaultValue;
    }
    // e.g. a stored int 5 read with a QString default gives "5", while a non-image read with an
    // image default gives the default.
    if (defaultValue.typeId() == QMetaType::QImage || !value.convert(defaultValue.metaType()))
        return defaultValue;
    return value;
}

void PropertyStore::write(const QString &name, const QVariant &value,
                          const QVariant &defaultValue) {
    if (sameValue(value, defaultValue)) {
        const int i = indexOf(name);
        if (i >= 0) {
            // Removal shifts every later position, so the hash is rebuilt.
            m_entries.removeAt(i);
            reindex();
        }
        return;
    }
    set(name, value);
}

void PropertyStore::set(const QString &name, const QVariant &value) {
    const int i = indexOf(name);
    if (i >= 0) {
        m_entries[i].second = value;
        return;
    }
    // A new name goes to the end, keeping first-write order; an existing name keeps its place and
    // spelling.
    m_index.insert(name.toCaseFolded(), int(m_entries.size()));
    m_entries.append({name, value});
}

} // namespace ruravav
