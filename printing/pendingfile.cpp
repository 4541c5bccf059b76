/*
 * Claims a unique temporary name beside the target by opening it once; commit renames that file
 * over the target.
 */
#include "pendingfile.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

PendingFile::PendingFile(const QString &target)
    : m_target(target), m_temp(target + QStringLiteral(".XXXXXX")) {
    m_valid = m_temp.open();
    if (!m_valid)
        m_error = m_temp.errorString();
    m_temp.close();
}

bool PendingFile::commit() {
    // The temporary file starts readable by its owner only; the finished file also gets read
    // access for group and others.
    m_temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces an older file of that name in one step.
    if (std::rename(QFile::encodeName(path()).constData(),
                    QFile::encodeName(m_target).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_temp.setAutoRemove(false);
    return true;
}
