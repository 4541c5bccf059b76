#pragma once

#include <QString>
#include <QTemporaryFile>

// A file written under a temporary name beside its target and moved into place only when
// complete: a failed or cancelled export leaves nothing half-written under the chosen name.
class PendingFile {
public:
    explicit PendingFile(const QString &target);
    // False when the folder cannot take the file; error() says why.
    bool isValid() const { return m_valid; }
    QString path() const { return m_temp.fileName(); }
    // Replaces the target with the written file.
    bool commit();
    QString error() const { return m_error; }

private:
    QString m_target;
    QTemporaryFile m_temp;
    bool m_valid = false;
    QString m_error;
};
