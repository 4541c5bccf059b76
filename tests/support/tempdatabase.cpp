/*
 * Sets up a per-test database and gives raw SQL access that bypasses the application's own data
 * paths. The constructor points the application's database directory at a temporary folder. In a
 * server run it also writes the new server database's connection string into the settings file. It
 * then requires database::prepare to report a newly created database. Database errors are
 * collected through the dataerrors handler until destruction. query leases a database::Connection
 * for each call; count and insert build on it, while amount and yuan convert amounts to and from
 * the engine's stored form.
 */
#include "tempdatabase.h"

#include "connectionpool.h"
#include "database.h"
#include "dataerrors.h"
#include "testserver.h"
#include "values.h"

#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

TempDatabase::TempDatabase() {
    // The directory must be set before prepare runs, so that the file or the settings end up in
    // the temporary folder.
    database::setDirectory(m_dir.path());
    if (testserver::wanted()) {
        m_server = testserver::createDatabase();
        {
            // QSettings sits in an inner scope so it is destroyed, and its value written to disk,
            // before the permissions change and before prepare reads the file.
            QSettings settings(database::settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("database/server"), m_server);
        }
        // Holding a server's password, it is for its owner's eyes only.
        QFile::setPermissions(database::settingsPath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QString message;
    const auto result = database::prepare(&message);
    // Any outcome other than Created, such as finding an existing database, aborts the whole test
    // program.
    if (result != database::OpenResult::Created)
        qFatal("test database not created: %s", qPrintable(message));
    // The handler captures this, so the destructor removes it before the members go away.
    dataerrors::setHandler([this](const QString &m) { m_errors << m; });
}

TempDatabase::~TempDatabase() {
    dataerrors::setHandler({});
    if (isServer()) {
        database::closeForEnd();
        testserver::dropDatabase(m_server);
    }
}

QString TempDatabase::path() const {
    return database::filePath();
}

QStringList TempDatabase::query(const QString &sql, const QVariantList &bind) const {
    QStringList rows;
    database::Connection dbLease;
    QSqlDatabase &db = dbLease.db();
    {
        QSqlQuery q(db);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        // A server prepares only queries and row changes: anything else runs as it stands.
        bool ok = bind.isEmpty() ? q.exec(sql) : q.prepare(sql);
        for (const QVariant &v : bind)
            q.addBindValue(v);
        if (!bind.isEmpty())
            ok = ok && q.exec();
        // A failure only logs a warning; the test goes on and checks whatever rows come back.
        if (!ok)
            qWarning() << "query failed" << sql << q.lastError().text();
        // As the file reads them: a comparison is 1 or 0, an empty value no text.
        while (q.next()) {
            QStringList columns;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // A NULL becomes an empty text, a boolean true becomes "1", and 12.5 becomes
                // "12.5".
                columns << (v.isNull()                      ? QString()
                            : v.typeId() == QMetaType::Bool ? QString::number(v.toInt())
                                                            : v.toString());
            }
            // A row holding NULL, true and 甲 becomes "|1|甲".
            rows << columns.join('|');
        }
    }
    return rows;
}

int TempDatabase::count(const QString &table) const {
    // If the query fails, value(0) on the empty list gives an empty text, which converts to 0.
    return query(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt();
}

void TempDatabase::insert(const QString &table, const QStringList &columns,
                          const QVector<QVariantList> &rows) const {
    // Columns a, b and c give "INSERT INTO t(a,b,c) VALUES (?,?,?)"; the first placeholder is
    // written out and the rest are repeated.
    const QString sql = QStringLiteral("INSERT INTO %1(%2) VALUES (?%3)")
                            .arg(table, columns.join(QLatin1Char(',')),
                                 QStringLiteral(",?").repeated(columns.size() - 1));
    for (const QVariantList &row : rows)
        query(sql, values::storedRow(table, columns, row, database::dialect()));
}

QVariant TempDatabase::amount(const QVariant &yuan) const {
    QString reason;
    const QVariant stored = values::toStorage(schema::Kind::Currency, yuan, &reason);
    // A value that cannot be stored as a currency aborts the program; only the given value is
    // printed.
    if (!stored.isValid())
        qFatal("no amount: %s", qPrintable(yuan.toString()));
    return stored;
}

QString TempDatabase::yuan(const QString &column) const {
    // The file keeps amounts in ten-thousandths of a yuan, so the column is divided by 10000.0: a
    // stored 125000 reads as 12.5. The server column is read as it stands.
    return isServer() ? column : QStringLiteral("(%1 / 10000.0)").arg(column);
}
